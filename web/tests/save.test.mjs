// The page's save tried as a player loses one: storage that fills up, a save damaged
// between two visits, and the whole browser killed in the middle of play.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { dump, indexedSave, launchOwnBrowser, openPhone, phone, shareSiteAndBrowser, shown, sleep,
         waitForGame } from './support.mjs';

const shared = shareSiteAndBrowser();

const messages = async (page) => (await dump(page)).filter((o) => o.name === 'MessageText').map((o) => o.texts.join(''));

describe('the save in the browser', () => {
  test('storage that refuses every write is told once, the game plays on, and the save lands once there is room', async () => {
    const context = await shared.browser.newContext(phone);
    // Full storage as the browser reports it: localStorage and IndexedDB both refuse.
    await context.addInitScript(() => {
      window.storageFull = true;
      const quota = () => new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (window.storageFull && key.startsWith('overheat.prefs')) throw quota();
        return setItem.call(this, key, value);
      };
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.storageFull) throw quota();
        return put.apply(this, args);
      };
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    try {
      await page.goto(shared.server.address);
      await waitForGame(page);
      await page.evaluate(() => window.overheat.command('set-money 777'));
      await sleep(4000);  // past the first autosave
      assert.deepEqual(await messages(page),
                       ['The game cannot be saved: the device is out of space. Free some space and the game will try again.']);
      await sleep(3500);  // another autosave fails: nothing more is said
      assert.equal((await messages(page)).length, 1);
      const before = await page.evaluate(() => window.overheat.frames());
      await sleep(300);
      assert.ok(await page.evaluate(() => window.overheat.frames()) > before + 5, 'the game keeps running');
      assert.equal(await indexedSave(page), null, 'nothing was stored');

      await page.evaluate(() => { window.storageFull = false; });
      await sleep(3500);
      await page.evaluate(() => window.overheat.storage.flush());
      const saved = await indexedSave(page);
      assert.ok(saved, 'the next autosave landed');
      assert.deepEqual(JSON.parse(saved.doc).values.Money, ['f', '777']);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('a save damaged between two visits is restored from the newest backup and the player is told', async () => {
    const { context, page, problems, console: lines } = await openPhone(shared.browser, shared.server.address);
    try {
      await page.evaluate(() => window.overheat.command('set-money 4321'));
      await page.evaluate(() => { window.overheat.save(); return window.overheat.storage.flush(); });
      // The next visit backs the save up as it starts.
      await page.reload();
      await waitForGame(page);
      await page.evaluate(() => window.overheat.storage.flush());
      const backups = await page.evaluate(() => window.overheat.storage.listBackups());
      assert.equal(backups.length, 1);
      assert.equal(backups[0].kind, 'start');

      // Damaged in both stores; this page must not write the good state back.
      await page.evaluate(async () => {
        window.overheat.save = () => {};
        window.overheat.storage.writable = false;
        localStorage.setItem('overheat.prefs', '{"format": damaged');
        localStorage.setItem('overheat.prefs.seq', '1000000');
        await new Promise((resolve, reject) => {
          const r = indexedDB.open('overheat');
          r.onsuccess = () => {
            const tx = r.result.transaction('save', 'readwrite');
            tx.objectStore('save').put({ doc: '{"format": damaged', seq: 1000000 }, 'prefs');
            tx.oncomplete = () => { r.result.close(); resolve(); };
            tx.onerror = () => reject(tx.error);
          };
        });
      });
      await page.reload();
      await waitForGame(page);
      await sleep(300);
      const told = await messages(page);
      assert.equal(told.length, 1);
      assert.match(told[0], /^Your save was damaged and has been restored from \d{4}-\d\d-\d\d \d\d:\d\d$/);
      assert.equal(await shown(page, 'PlayerMoney'), '4.32K', 'the backed-up money is back');
      assert.ok(lines.some((l) => /restored from the backup/.test(l)), 'the console names the backup');
      assert.equal(await page.evaluate(() => localStorage.getItem('overheat.prefs.unreadable')), '{"format": damaged',
                   'the damaged save is kept aside');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a browser killed in the middle of play keeps the save up to its last autosave', async () => {
    const profile = mkdtempSync(join(tmpdir(), 'overheat-profile-'));
    try {
      let own = await launchOwnBrowser(profile);
      let page = await own.context.newPage();
      await page.goto(shared.server.address);
      await waitForGame(page);
      await page.evaluate(() => window.overheat.command('set-money 98765'));
      // Somewhere between two autosaves of a game that has been playing a while.
      await sleep(7300);
      const stored = await page.evaluate(() => window.overheat.storage.seq);
      assert.ok(stored >= 2, `autosaves ran: ${stored}`);
      const killedAt = Date.now();
      await own.kill();

      own = await launchOwnBrowser(profile);
      try {
        page = await own.context.newPage();
        await page.goto(shared.server.address);
        await waitForGame(page);
        const after = await page.evaluate(() => ({ source: window.overheat.storage.source,
                                                   doc: window.overheat.storage.doc,
                                                   seq: window.overheat.storage.seq,
                                                   localSeq: Number(localStorage.getItem('overheat.prefs.seq')) }));
        const values = JSON.parse(after.doc).values;
        assert.deepEqual(values.Money, ['f', '98765'], 'the money set before the kill is there');
        // LastUpdate is the local time of the last saved frame; the page's clock is the same machine's.
        const lastUpdate = Number(values.LastUpdate[1]);
        const offsetMs = await page.evaluate(() => -new Date().getTimezoneOffset() * 60000);
        const yearOne = -62135596800000;  // 0001-01-01 00:00 UTC in JavaScript's milliseconds
        const savedAt = lastUpdate + yearOne - offsetMs;
        const lost = killedAt - savedAt;
        console.log(`# progress lost to a SIGKILL of the whole browser: ${Math.round(lost)} ms (read from ${after.source}; ` +
                    `saves before the kill ${stored}, IndexedDB kept ${after.seq}, localStorage kept ${after.localSeq})`);
        assert.equal(after.source, 'indexeddb');
        assert.ok(lost >= 0 && lost <= 3500, `lost ${lost} ms, more than one autosave interval`);
      } finally {
        await own.close();
      }
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });
});
