// What the browser tests share: the site served on a free port, Debian's chromium at a
// phone's viewport, and reading the game through the page's hooks (window.overheat).
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.OVERHEAT_SITE || join(here, '..', '..', 'build', 'web');
export const shotsDir = process.env.OVERHEAT_SHOTS || join(here, '..', '..', 'build', 'browser');
const chromiumPath = process.env.OVERHEAT_CHROMIUM || '/usr/bin/chromium';

// A phone: 390 x 844 CSS pixels at three device pixels each, with a touch screen.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// `root` and `port` let a test serve another build at the same address (the same origin);
// a folder alone serves that folder on a free port.
export async function serveSite(options = {}) {
  const { root = siteDir, port = 0 } = typeof options === 'string' ? { root: options } : options;
  const server = spawn(process.execPath, [join(here, '..', 'tools', 'serve.mjs'), root, '--port', String(port)],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const line = text.split('\n')[0];
      if (text.includes('\n')) resolve(line.trim());
    });
    server.on('exit', (code) => reject(new Error(`the site server stopped (exit ${code})`)));
  });
  const exited = new Promise((resolve) => server.on('exit', resolve));
  return { address, port: Number(new URL(address).port), close: async () => { server.kill(); await exited; } };
}

// One site server and one browser for a test file, started before its tests and stopped
// after them: `shared.server` and `shared.browser` once the tests run.
export function shareSiteAndBrowser() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await serveSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.server) await shared.server.close();
  });
  return shared;
}

// Chromium as its own process on a profile folder that outlives it, so a test can kill the
// whole browser and start it again on what it left on disk. Driven over the DevTools protocol.
export async function launchOwnBrowser(profileDir) {
  const child = spawn(chromiumPath, ['--headless=new', '--no-sandbox', `--user-data-dir=${profileDir}`,
                                     '--remote-debugging-port=0', '--no-first-run', '--no-default-browser-check',
                                     '--autoplay-policy=no-user-gesture-required', 'about:blank'],
                      { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`chromium stopped (exit ${code}): ${text.slice(-300)}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const exited = new Promise((resolve) => child.on('exit', resolve));
  return {
    browser,
    context: browser.contexts()[0],
    // The whole browser, every process of it, at once: what a crash or the task killer does.
    async kill() {
      process.kill(-child.pid, 'SIGKILL');
      await exited;
    },
    async close() {
      await browser.close().catch(() => {});
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
      await exited;
    },
  };
}

export async function launchBrowser() {
  // Root needs --no-sandbox; a headless machine has no GPU, so the canvas is drawn in software.
  return chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
}

// A page of its own (own storage) in `locale`, with every console error and page error kept.
// `storedGame` (an object of the store's values) is what the page finds saved on its first load.
export async function openPhone(browser, address, { locale = 'en-US', query = '', storedGame = null } = {}) {
  const context = await browser.newContext({ ...phone, locale });
  if (storedGame) {
    await context.addInitScript((values) => {
      if (sessionStorage.getItem('overheat.test.seeded')) return;
      sessionStorage.setItem('overheat.test.seeded', '1');
      localStorage.setItem('overheat.prefs', JSON.stringify({ format: 'overheat-prefs', version: 1, values }));
    }, storedGame);
  }
  const page = await context.newPage();
  const problems = [];
  const console_ = [];
  page.on('console', (m) => {
    console_.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(address + query);
  await waitForGame(page);
  return { context, page, problems, console: console_ };
}

export async function waitForGame(page) {
  await page.waitForFunction(() => window.overheat && window.overheat.firstFrameMs !== null &&
                                   window.overheat.frames() > 2, null, { timeout: 20000 });
}

export const dump = (page) => page.evaluate(() => window.overheat.dump());

export async function find(page, name) {
  const all = await dump(page);
  return all.find((o) => o.name === name);
}

export async function shown(page, name) {
  const o = await find(page, name);
  return o ? o.texts.join('') : undefined;
}

// The middle of an object in CSS pixels, where a finger would touch it.
export async function cssCentre(page, object) {
  return page.evaluate(({ rect }) => {
    const box = document.getElementById('game').getBoundingClientRect();
    const c = document.getElementById('game');
    return { x: box.left + (rect[0] + rect[2] / 2) * box.width / c.width,
             y: box.top + (rect[1] + rect[3] / 2) * box.height / c.height };
  }, object);
}

export async function tapObject(page, name) {
  const o = await find(page, name);
  if (!o) throw new Error(`nothing named ${name} on the screen`);
  const at = await cssCentre(page, o);
  await page.touchscreen.tap(at.x, at.y);
  return o;
}

// What the canvas shows inside a rectangle of game pixels: how much the pixels vary, and
// how many are the placeholder's magenta (a picture nobody drew).
export function inspect(page, rect) {
  return page.evaluate((r) => {
    const c = document.getElementById('game');
    const x = Math.max(0, Math.floor(r[0])), y = Math.max(0, Math.floor(r[1]));
    const w = Math.max(1, Math.min(c.width - x, Math.ceil(r[2]))), h = Math.max(1, Math.min(c.height - y, Math.ceil(r[3])));
    const d = c.getContext('2d').getImageData(x, y, w, h).data;
    let sum = 0, sum2 = 0, magenta = 0, bright = 0;
    const colours = new Set();
    const n = d.length / 4;
    for (let i = 0; i < d.length; i += 4) {
      const l = 0.2126 * d[i] + 0.7152 * d[i + 1] + 0.0722 * d[i + 2];
      sum += l;
      sum2 += l * l;
      if (d[i] > 240 && d[i + 1] < 20 && d[i + 2] > 240) ++magenta;
      if (l > 200) ++bright;
      if (colours.size < 512) colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
    }
    const mean = sum / n;
    return { mean, spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), colours: colours.size,
             magenta: magenta / n, bright: bright / n };
  }, rect);
}

export async function screenshot(page, name) {
  mkdirSync(shotsDir, { recursive: true });
  const path = join(shotsDir, name);
  await page.screenshot({ path });
  return path;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Parses the money the HUD shows ("1.23K" and so on) into a number, for comparisons.
export function moneyValue(text) {
  const m = /^(-?[\d.]+)\s*([A-Za-z]*)$/.exec((text || '').trim());
  if (!m) return NaN;
  const units = ['', 'K', 'M', 'B', 'T'];
  const i = units.indexOf(m[2]);
  return Number(m[1]) * Math.pow(1000, i < 0 ? 0 : i);
}

// The save as IndexedDB holds it: {doc, seq}, or null before the first save lands.
export function indexedSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const r = indexedDB.open('overheat');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const db = r.result;
      if (!db.objectStoreNames.contains('save')) { db.close(); resolve(null); return; }
      const get = db.transaction('save').objectStore('save').get('prefs');
      get.onsuccess = () => { db.close(); resolve(get.result || null); };
      get.onerror = () => { db.close(); reject(get.error); };
    };
  }));
}

// The stored document the page started from: the newer of IndexedDB's and localStorage's.
export function storedDocument(page) {
  return page.evaluate(() => window.overheat.storage.doc);
}
