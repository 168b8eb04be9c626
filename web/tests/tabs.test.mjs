// Two tabs of the game in one browser: one plays and writes the save, the other shows
// that the game plays elsewhere and takes it over at a press, after the first has saved
// and stopped writing. Nothing either tab played is lost or overwritten.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { phone, shareSiteAndBrowser, shown, sleep, waitForGame } from './support.mjs';

const shared = shareSiteAndBrowser();

async function open(context, address) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(address);
  await page.waitForFunction(() => window.overheat && window.overheat.game, null, { timeout: 20000 });
  return { page, errors };
}

const elsewhere = (page) => page.evaluate(() => ({
  shown: !document.getElementById('elsewhere').hidden,
  text: document.getElementById('elsewhere-text').textContent,
  button: document.getElementById('play-here').textContent,
  frames: window.overheat.frames(),
}));

const stored = (page) => page.evaluate(() => JSON.parse(window.overheat.storage.doc || '{"values":{}}').values);

describe('two tabs of the game', () => {
  for (const [locale, text, button, money] of [['en-US', 'Playing in another tab', 'Play here', '131.00'],
                                               ['ru-RU', 'Игра идёт в другой вкладке', 'Играть здесь', '131,00']]) {
    test(`one plays, the other waits and takes over, and neither loses the other's play (${locale})`, async () => {
      const context = await shared.browser.newContext({ ...phone, locale });
      try {
        const a = await open(context, shared.server.address);
        await waitForGame(a.page);
        assert.equal((await elsewhere(a.page)).shown, false, 'the first tab plays');
        await a.page.evaluate(() => window.overheat.command('set-money 130'));

        const b = await open(context, shared.server.address);
        const waiting = await elsewhere(b.page);
        assert.deepEqual([waiting.shown, waiting.text, waiting.button], [true, text, button]);
        await sleep(500);
        assert.equal((await elsewhere(b.page)).frames, 1, 'the waiting tab shows one still frame and runs no more');
        await a.page.bringToFront();
        const aFrames = (await elsewhere(a.page)).frames;
        await sleep(300);
        assert.ok((await elsewhere(a.page)).frames > aFrames, 'the first tab plays on');
        await b.page.bringToFront();
        // The first tab, now in the background, runs no frame and so no autosave: only the
        // save it makes as it gives up can carry this.
        await a.page.evaluate(() => window.overheat.command('set-money 131'));

        // A finger on the button: the first tab saves, stops and lets go; this one starts on its save.
        const box = await b.page.locator('#play-here').boundingBox();
        await b.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await b.page.waitForFunction(() => window.overheat && window.overheat.firstFrameMs !== null &&
                                           !window.overheat.elsewhere && window.overheat.frames() > 2,
                                     null, { timeout: 20000 });
        assert.equal(await shown(b.page, 'PlayerMoney'), money, 'the second tab plays on what the first saved as it gave up');
        const gaveUp = await elsewhere(a.page);
        assert.deepEqual([gaveUp.shown, gaveUp.text], [true, text], 'the first tab now waits');
        await sleep(300);
        assert.equal((await elsewhere(a.page)).frames, gaveUp.frames, 'and is frozen');

        // What the second tab plays stays: the first writes nothing more, even when hidden.
        await b.page.evaluate(() => window.overheat.command('set-money 555'));
        await a.page.evaluate(() => {
          Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
          window.dispatchEvent(new Event('pagehide'));
        });
        await sleep(3600);
        assert.deepEqual((await stored(b.page)).Money, ['f', '555']);
        const reread = await context.newPage();
        await reread.goto(shared.server.address);
        await reread.waitForFunction(() => window.overheat && window.overheat.storage, null, { timeout: 20000 });
        assert.deepEqual((await stored(reread)).Money, ['f', '555'], 'a new tab reads the second tab\'s save');
        assert.deepEqual([...a.errors, ...b.errors], []);
      } finally {
        await context.close();
      }
    });
  }
});
