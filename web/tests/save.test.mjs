// The page's save tried as a player loses one: storage that fills up, a save damaged
// between two visits, the whole browser killed in the middle of play, and a page left or
// hidden at every moment of its start.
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

  // A page left (a reload: the old page's pagehide) or hidden at 20 ms steps through the
  // first second of its start, on a fast CPU and at a quarter of its speed: whatever moment
  // it is caught at (before the module, between the module's start and the first frame,
  // after it), the save the player had is still there, every key of progress as it was.
  test('a page left or hidden at any moment of its start keeps the whole save', async () => {
    const rich = { SaveFormat: ['i', 2], Money: ['f', '892'], Emerald: ['i', 500], AdsCoin: ['i', 40],
                   NoAds: ['i', 1], Lvl: ['i', 30], 'Inv.FastCold': ['i', 7], 'Урон': ['i', 10],
                   'Точность': ['i', 5], 'Multi shot': ['i', 1] };
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address, { storedGame: rich });
    try {
      await page.evaluate(async () => { window.overheat.save(); await window.overheat.storage.flush(); });
      const cdp = await context.newCDPSession(page);
      const caught = { beforeModule: 0, beforeFirstFrame: 0, afterFirstFrame: 0 };
      for (const rate of [1, 4]) {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate });
        await page.goto(shared.server.address, { waitUntil: 'commit' });
        // Every 20 ms until the first frame has been reached a few times running, then every
        // 100 ms to the end of the second: past the first frame one moment is much like another.
        let sinceFirstFrame = 0;
        for (let ms = 0; ms <= 1000; ms += sinceFirstFrame >= 5 ? 100 : 20) {
          await sleep(ms);
          // Every other moment the tab also goes to the background first: what the browser
          // does then, sent into the page's own handler.
          const hide = Math.round(ms / 20) % 2 === 1;
          const state = await page.evaluate((alsoHide) => {
            const o = window.overheat;
            const when = !o || !o.game ? 'beforeModule' : o.firstFrameMs === null ? 'beforeFirstFrame' : 'afterFirstFrame';
            if (alsoHide) {
              Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
              document.dispatchEvent(new Event('visibilitychange'));
              delete document.visibilityState;
            }
            return when;
          }, hide);
          caught[state] += 1;
          sinceFirstFrame = state === 'afterFirstFrame' ? sinceFirstFrame + 1 : 0;
          // Leaving is the next start: the page is reloaded under the game.
          await page.goto(shared.server.address, { waitUntil: 'commit' });
        }
      }
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await waitForGame(page);
      const values = await page.evaluate(async () => {
        await window.overheat.storage.flush();
        return JSON.parse(window.overheat.storage.doc).values;
      });
      const lost = Object.keys(rich).filter((k) => k !== 'SaveFormat' && JSON.stringify(values[k]) !== JSON.stringify(rich[k]));
      console.log(`# a page left or hidden at its start: caught ${caught.beforeModule} times before the module, ` +
                  `${caught.beforeFirstFrame} between its start and the first frame, ${caught.afterFirstFrame} after; ` +
                  `keys lost ${lost.length}`);
      assert.deepEqual(lost, [], 'every key of progress as it was');
      assert.ok(caught.beforeFirstFrame > 0, 'some moments fell between the module\'s start and its first frame');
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
