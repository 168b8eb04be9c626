// The page offline: a visited game starts again with the server stopped, and a new build
// served at the same address replaces the cached one on the next visit.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, phone, serveSite, shown, siteDir, sleep, waitForGame } from './support.mjs';

let browser;
const folders = [];

before(async () => { browser = await launchBrowser(); });
after(async () => {
  if (browser) await browser.close();
  for (const f of folders) rmSync(f, { recursive: true, force: true });
});

// A copy of the site with one change to its page: a build of its own.
function anotherBuild() {
  const dir = mkdtempSync(join(tmpdir(), 'overheat-site-'));
  folders.push(dir);
  cpSync(siteDir, dir, { recursive: true });
  const index = join(dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- another build --></body>'));
  return { dir };
}

// The caches of builds (the worker also keeps a small record of which one it serves).
const caches = (page) => page.evaluate(async () => (await window.caches.keys()).filter((n) => n.startsWith('overheat-')).sort());
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                                  { timeout: 20000 });

describe('the page offline', () => {
  test('a visited game starts with the server stopped, and a new build replaces the cache on the next visit', async () => {
    let server = await serveSite();
    const context = await browser.newContext({ ...phone, locale: 'ru-RU' });
    try {
      const page = await context.newPage();
      await page.goto(server.address);
      await waitForGame(page);
      await controlled(page);
      const first = await caches(page);
      assert.equal(first.length, 1);
      assert.match(first[0], /^overheat-[0-9a-f]{16}$/);

      await server.close();
      await page.reload();
      await waitForGame(page);
      assert.equal(await shown(page, 'PlayerMoney'), '0', 'the game runs with no server');
      // Any query of the page is the one page, with its texts and fonts.
      await page.goto(server.address + '?lang=en');
      await waitForGame(page);
      assert.equal(await shown(page, 'TextTutorial'), 'Tap the cannon to fire');

      const next = anotherBuild();
      server = await serveSite({ root: next.dir, port: server.port });
      await page.reload();  // runs the cached build and finds the new worker
      await waitForGame(page);
      const settled = (names) => names.length === 1 && names[0] !== first[0];
      for (let i = 0; i < 100 && !settled(await caches(page)); ++i) await sleep(200);
      const replaced = await caches(page);
      assert.equal(replaced.length, 1, 'the new build\'s cache alone');
      assert.notEqual(replaced[0], first[0]);
      // The page that runs the old build offers the new one, and a tap on the notice loads it.
      await page.waitForFunction(() => window.overheat.newVersion === true, null, { timeout: 5000 });
      assert.equal(await page.textContent('#new-version'), 'New version ready — tap to reload');
      await Promise.all([page.waitForNavigation(), page.click('#new-version')]);
      await waitForGame(page);
      assert.ok((await page.content()).includes('<!-- another build -->'), 'the page is the new build\'s');
    } finally {
      await context.close();
      await server.close();
    }
  });
});
