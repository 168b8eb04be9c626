// The site as make web assembles it for a static host: every file the page loads named
// after its content, the build's version stamped into the page and agreeing with the
// module's and the settings panel's, the server's caching, and a page that refuses a
// module of another build.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openPhone, phone, screenshot, serveSite, shown, siteDir, sleep, tapObject } from './support.mjs';

let server;
let browser;
const site = JSON.parse(readFileSync(join(siteDir, 'site.json'), 'utf8'));

before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

describe('the site', () => {
  test('names every file the page loads after its content', async () => {
    const named = Object.values(site.files);
    assert.ok(named.length >= 8, `the module, its wasm, the scripts, the fonts, the texts, the icon: ${named}`);
    for (const [name, file] of Object.entries(site.files)) {
      const hash = createHash('sha256').update(readFileSync(join(siteDir, file))).digest('hex').slice(0, 16);
      const [, stem, ext] = /^(.*)(\.[^./]+)$/.exec(name);
      assert.equal(file, `${stem}.${hash}${ext}`, `${name} is named after its bytes`);
    }

    const { context, page, problems } = await openPhone(browser, server.address, { locale: 'en-US' });
    try {
      const requests = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
      const paths = requests.map((u) => new URL(u).pathname.slice(1));
      const unnamed = paths.filter((p) => !named.includes(p) && p !== 'manifest.webmanifest');
      assert.deepEqual(unnamed, [], `loaded by a name without its content's hash: ${unnamed}`);
      for (const name of ['overheat.js', 'overheat.wasm', 'fonts/DejaVuSans.ttf', 'Tovam_translate.txt'])
        assert.ok(paths.includes(site.files[name]), `${name} is loaded as ${site.files[name]}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the page, the module and the settings panel show one version', async () => {
    assert.match(site.version, /^[0-9]+\.[0-9]+\.[0-9]+(\+[0-9a-f]+(\.dirty)?)?$/);
    for (const [locale, word] of [['en-US', 'Version'], ['ru-RU', 'Версия']]) {
      const { context, page, problems } = await openPhone(browser, server.address, { locale });
      try {
        const stamped = await page.evaluate(() => document.querySelector('meta[name="overheat-version"]').content);
        assert.equal(stamped, site.version);
        assert.equal(await page.evaluate(() => window.overheat.version), site.version, 'the module is that build');
        await tapObject(page, 'ButtonSettings');
        await sleep(400);
        assert.equal(await shown(page, 'TextVersion'), `${word} ${site.version}`);
        await screenshot(page, `settings-${locale}.png`);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test('installs like an app: PNG icons of 192 and 512 pixels, a maskable one and a 180-pixel touch icon', async () => {
    const manifest = await (await fetch(server.address + 'manifest.webmanifest')).json();
    const icons = manifest.icons.map((i) => ({ ...i, file: i.src }));
    const png = (file) => {
      const bytes = readFileSync(join(siteDir, file));
      assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', `${file} is a PNG`);
      return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];  // the IHDR's width and height
    };
    for (const [name, size, purpose] of [['icon-192.png', 192, 'any'], ['icon-512.png', 512, 'any'],
                                         ['icon-maskable-512.png', 512, 'maskable']]) {
      const icon = icons.find((i) => i.file === site.files[name]);
      assert.ok(icon, `the manifest lists ${name}: ${JSON.stringify(manifest.icons)}`);
      assert.equal(icon.sizes, `${size}x${size}`);
      assert.equal(icon.purpose, purpose);
      assert.equal(icon.type, 'image/png');
      assert.deepEqual(png(icon.file), [size, size]);
    }
    const page = await (await fetch(server.address)).text();
    assert.ok(page.includes(`<link rel="apple-touch-icon" href="${site.files['apple-touch-icon.png']}" sizes="180x180">`));
    assert.deepEqual(png(site.files['apple-touch-icon.png']), [180, 180]);
  });

  test('the server lets browsers keep content-named files and asks again for the page', async () => {
    const page = await fetch(server.address);
    assert.equal(page.headers.get('cache-control'), 'no-cache');
    const manifest = await fetch(server.address + 'manifest.webmanifest');
    assert.equal(manifest.headers.get('cache-control'), 'no-cache');
    assert.match(await manifest.text(), new RegExp(`"src": "${site.files['icon.svg'].replace(/\./g, '\\.')}"`));
    const module = await fetch(server.address + site.files['overheat.wasm']);
    assert.equal(module.status, 200);
    assert.equal(module.headers.get('cache-control'), 'public, max-age=31536000, immutable');
  });

  test('a page stamped for another build refuses the module it is given', async () => {
    // As a site copied together by hand could be: the page of one build, the module of another.
    const dir = mkdtempSync(join(tmpdir(), 'overheat-site-'));
    const other = await (async () => {
      cpSync(siteDir, dir, { recursive: true });
      const index = join(dir, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace(`"version":"${site.version}"`, '"version":"9.9.9"'));
      return serveSite(dir);
    })();
    const context = await browser.newContext(phone);
    try {
      const page = await context.newPage();
      await page.goto(other.address);
      await page.waitForFunction(() => /reload the page/.test(document.getElementById('status').textContent), null,
                                 { timeout: 20000 });
      const text = await page.evaluate(() => document.getElementById('status').textContent);
      assert.match(text, new RegExp(`9\\.9\\.9.*${site.version.replace(/[.+]/g, '\\$&')}`));
      assert.equal(await page.evaluate(() => window.overheat.frames()), 0, 'the game never ran');
    } finally {
      await context.close();
      other.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
