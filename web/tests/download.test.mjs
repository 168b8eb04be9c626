// What the site costs to fetch: a first visit downloads it once (the service worker keeps
// the content-named files the page has just loaded, rather than fetching them again), the
// server sends the brotli or gzip copy make web wrote by Accept-Encoding, and every answer
// carries the security headers, the no-cache ones an ETag that turns a repeat into a 304.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { createServer, connect } from 'node:net';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { phone, shareSiteAndBrowser, siteDir, waitForGame } from './support.mjs';

const shared = shareSiteAndBrowser();
const site = JSON.parse(readFileSync(join(siteDir, 'site.json'), 'utf8'));

// The site's server behind a counter of the bytes it sends, headers and all.
async function countingProxy() {
  const counter = { bytes: 0 };
  const proxy = createServer((client) => {
    const upstream = connect(shared.server.port, '127.0.0.1');
    client.pipe(upstream);
    upstream.on('data', (d) => { counter.bytes += d.length; });
    upstream.pipe(client);
    const end = () => { client.destroy(); upstream.destroy(); };
    client.on('error', end);
    upstream.on('error', end);
  });
  await new Promise((r) => proxy.listen(0, '127.0.0.1', r));
  counter.address = `http://127.0.0.1:${proxy.address().port}/`;
  counter.close = () => new Promise((r) => proxy.close(r));
  return counter;
}

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(path, shared.server.address), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

describe('the site over the network', () => {
  test('a first visit downloads the site once, the service worker keeping what the page loaded', async () => {
    const proxy = await countingProxy();
    try {
      // The site once: every file of it as the server sends it to a browser.
      const names = ['', 'site.json', 'manifest.webmanifest', 'sw.js', ...Object.values(site.files)];
      for (const name of names) {
        const response = await fetch(proxy.address + name, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
        await response.arrayBuffer();
      }
      const siteBytes = proxy.bytes;
      proxy.bytes = 0;
      const first = await shared.browser.newContext(phone);
      const page = await first.newPage();
      await page.goto(proxy.address);
      await waitForGame(page);
      // Until the worker holds the whole build for the next visit.
      await page.waitForFunction(async () => {
        if (!navigator.serviceWorker.controller) return false;
        const record = await caches.open('build');
        const current = await record.match('current');
        return Boolean(current);
      }, null, { timeout: 20000, polling: 200 });
      const visitBytes = proxy.bytes;
      await first.close();
      console.log(`# first visit ${visitBytes} bytes against the site's own ${siteBytes}`);
      assert.ok(visitBytes <= siteBytes * 1.05,
                `a first visit with the worker costs ${visitBytes} bytes, the site alone ${siteBytes}`);
    } finally {
      await proxy.close();
    }
  });

  test('the loading bar counts the wasm, the fonts and the texts, which the page preloads', async () => {
    const context = await shared.browser.newContext(phone);
    try {
      const page = await context.newPage();
      await page.goto(shared.server.address);
      const preloads = await page.evaluate(() =>
        [...document.querySelectorAll('link[rel="preload"]')].map((l) => new URL(l.href).pathname.slice(1)));
      for (const name of ['overheat.wasm', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf', 'Tovam_translate.txt'])
        assert.ok(preloads.includes(site.files[name]), `${name} is preloaded: ${preloads}`);
      assert.equal(await page.evaluate(() => document.querySelector('script[src*="overheat."]').defer), true,
                   'no script holds up the page');
      await waitForGame(page);
      const loaded = await page.evaluate(() => ({ ...window.overheat.loading, hidden: document.getElementById('loading').hidden }));
      const total = ['overheat.wasm', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf', 'Tovam_translate.txt']
        .reduce((sum, name) => sum + site.sizes[name], 0);
      assert.equal(loaded.total, total);
      assert.equal(loaded.received, total, 'every byte counted once');
      assert.equal(loaded.hidden, true, 'the bar goes with the first frame');
    } finally {
      await context.close();
    }
  });

  test('sends the compressed copies by Accept-Encoding, the security headers and ETags', async () => {
    const wasm = site.files['overheat.wasm'];
    const plain = readFileSync(join(siteDir, wasm));
    const br = await get(wasm, { 'Accept-Encoding': 'gzip, deflate, br' });
    const gz = await get(wasm, { 'Accept-Encoding': 'gzip' });
    const none = await get(wasm);
    assert.equal(br.headers['content-encoding'], 'br');
    assert.equal(gz.headers['content-encoding'], 'gzip');
    assert.equal(none.headers['content-encoding'], undefined);
    assert.equal(none.body.length, plain.length);
    assert.ok(br.body.length < gz.body.length && gz.body.length < plain.length,
              `brotli ${br.body.length}, gzip ${gz.body.length}, plain ${plain.length}`);
    console.log(`# wasm ${plain.length} bytes: brotli ${br.body.length}, gzip ${gz.body.length}`);
    assert.equal(br.headers['content-type'], 'application/wasm');
    assert.match(br.headers['cache-control'], /immutable/);

    const page = await get('/', { 'Accept-Encoding': 'br' });
    assert.equal(page.status, 200);
    assert.match(page.headers['content-security-policy'], /script-src 'self' 'wasm-unsafe-eval';/);
    assert.doesNotMatch(page.headers['content-security-policy'], /unsafe-inline/);
    assert.equal(page.headers['x-content-type-options'], 'nosniff');
    assert.equal(page.headers['referrer-policy'], 'no-referrer');
    assert.match(page.headers['permissions-policy'], /camera=\(\)/);
    assert.equal(page.headers['cache-control'], 'no-cache');
    const tag = page.headers.etag;
    assert.ok(tag, 'the page has an ETag');
    const again = await get('/', { 'If-None-Match': tag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
  });
});
