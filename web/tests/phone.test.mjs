// The web build played as a phone's player would: Debian's chromium at 390 x 844 with a
// touch screen and three device pixels to the CSS pixel, against the built site.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { cssCentre, dump, find, indexedSave, inspect, moneyValue, openPhone, screenshot,
         shareSiteAndBrowser, shown, sleep, storedDocument, tapObject, waitForGame } from './support.mjs';

const shared = shareSiteAndBrowser();

// Taps the cannon a few times a second until `done` holds or the time runs out.
async function tapCannonUntil(page, done, seconds) {
  const cannon = await find(page, 'Cannon');
  assert.ok(cannon, 'the cannon is on the screen');
  const at = await cssCentre(page, cannon);
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await done()) return true;
    await page.touchscreen.tap(at.x, at.y);
    await sleep(200);
  }
  return done();
}

describe('the page on a phone', () => {
  test('loads without a console error and draws the cannon, the dragon and the HUD', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      const size = await page.evaluate(() => {
        const c = document.getElementById('game');
        const box = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height,
                 scrollable: document.scrollingElement.scrollHeight > innerHeight };
      });
      assert.deepEqual([size.cssWidth, size.cssHeight], [390, 844], 'the canvas fills the portrait screen');
      assert.ok(size.width >= 780 && size.height >= 1688, `backing store follows the density: ${size.width}x${size.height}`);
      assert.equal(size.scrollable, false);

      await sleep(500);  // the HUD's first values and the dragon's entrance
      const objects = await dump(page);
      const byName = (n) => objects.find((o) => o.name === n);
      for (const name of ['Cannon', 'Enemy', 'PlayerMoney', 'ButtonUpgrade', 'CannonTemperature']) {
        const o = byName(name);
        assert.ok(o, `${name} is in the dump`);
        const look = await inspect(page, o.rect);
        assert.ok(look.spread > 6 && look.colours > 4, `${name} shows a picture, not a flat area: ${JSON.stringify(look)}`);
        assert.ok(look.magenta < 0.05, `${name} is no placeholder: ${JSON.stringify(look)}`);
      }
      // Labels are drawn: the money and the heat read as light text on the HUD.
      for (const name of ['PlayerMoney', 'CannonTemperature']) {
        const look = await inspect(page, byName(name).rect);
        assert.ok(look.bright > 0.01, `${name} has its text drawn: ${JSON.stringify(look)}`);
      }
      const whole = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
      assert.ok((await inspect(page, [0, 0, whole[0], whole[1]])).magenta < 0.001, 'no placeholder anywhere');
      await screenshot(page, 'phone.png');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a resized screen resizes the canvas and the game\'s layout', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      const before = await find(page, 'ButtonUpgrade');
      await page.setViewportSize({ width: 412, height: 915 });
      await page.waitForFunction(() => document.getElementById('game').width === 824, null, { timeout: 5000 });
      await sleep(200);
      assert.equal(await page.evaluate(() => document.getElementById('game').height), 1830);
      const after = await find(page, 'ButtonUpgrade');
      assert.ok(after.rect[1] > before.rect[1], `the bottom bar moved down: ${before.rect[1]} -> ${after.rect[1]}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('tapping the cannon kills the first dragon within 20 s and raises the money', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      const before = moneyValue(await shown(page, 'PlayerMoney'));
      const worth = moneyValue((await shown(page, 'TextWorth')).replace('+', ''));
      // The first kill pays its worth and brings the next, tougher dragon.
      const killed = await tapCannonUntil(page, async () => moneyValue(await shown(page, 'PlayerMoney')) > before, 20);
      assert.ok(killed, 'the money rose within 20 s of tapping');
      // Money comes only from kills this early, and the first pays the dragon's worth.
      assert.equal(moneyValue(await shown(page, 'PlayerMoney')), before + worth);
      const heat = await shown(page, 'CannonTemperature');
      assert.match(heat, /^Heat: /);
      assert.ok((await page.evaluate(() => window.overheat.analytics())).length > 0, 'analytics lines are kept');
      // The first tap unlocked the sound, and the mixer has been feeding it since.
      assert.equal(await page.evaluate(() => window.overheat.audioState()), 'running');
      assert.ok(await page.evaluate(() => window.overheat.audioChunks) > 10);
      assert.ok(await page.evaluate(() => window.overheat.audioPeak) > 0.01, 'and it is not silence');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the upgrade table opens, an upgrade is bought, and a drag scrolls the table', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      await tapCannonUntil(page, async () => moneyValue(await shown(page, 'PlayerMoney')) > 0, 20);
      const r = await page.evaluate(() => window.overheat.command('set-money 100000'));
      assert.equal(r.code, 0, r.err);
      await tapObject(page, 'ButtonUpgrade');
      await sleep(600);
      const cost = await shown(page, 'Cost');
      assert.equal(cost, '10.00', 'the damage cell shows its first price');

      await tapObject(page, 'CellStat');
      await sleep(500);
      await tapObject(page, 'ButtonUpgradeStat');
      await sleep(400);
      assert.equal(await shown(page, 'Cost'), '20.00', 'the bought level raised the next price');
      assert.equal(await shown(page, 'TextPrice'), '20.00');
      await tapObject(page, 'ButtonCancelStat');
      await sleep(400);

      // A finger drag up the table moves its rows.
      const cell = await find(page, 'CellStat');
      const from = await cssCentre(page, cell);
      const cdp = await context.newCDPSession(page);
      const touch = (type, y) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: type === 'touchEnd' ? [] : [{ x: from.x, y, id: 1 }] });
      await touch('touchStart', from.y);
      for (let i = 1; i <= 10; ++i) {
        await touch('touchMove', from.y - i * 25);
        await sleep(30);
      }
      await touch('touchEnd', from.y - 250);
      await sleep(400);
      const moved = await find(page, 'CellStat');
      assert.ok(moved.rect[1] < cell.rect[1] - 20, `the table scrolled: ${cell.rect[1]} -> ${moved.rect[1]}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a crystal pack is bought through the store sheet', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      await tapObject(page, 'ButtonSpecial');
      await sleep(600);
      await tapObject(page, 'ButtonEmeraldTier1');
      await sleep(400);
      assert.equal(await shown(page, 'StoreProductTitle'), '100 crystals');
      assert.equal(await shown(page, 'PlayerEmerald'), '0', 'nothing is paid before the sheet is answered');
      await tapObject(page, 'ButtonStoreBuy');
      await sleep(600);
      assert.equal(await shown(page, 'PlayerEmerald'), '100');
      assert.equal(await find(page, 'StoreProductTitle'), undefined, 'the sheet is gone');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a rewarded video plays on the advert overlay and pays once it is closed', async () => {
    // A returning player whose free-crystal videos have come back since the last visit.
    const storedGame = { TimeRefreshAds: ['s', '63000000000000'], CountEmeraldAds: ['i', 0], Lvl: ['i', 3] };
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address, { storedGame });
    try {
      await tapObject(page, 'ButtonSpecial');
      // The stand-in has a video loaded a moment after the start.
      await page.waitForFunction(() => window.overheat.dump().some((o) => o.name === 'ButtonFreeCrystals' && o.interactable),
                                 null, { timeout: 15000 });
      await tapObject(page, 'ButtonFreeCrystals');
      await sleep(400);
      assert.ok(await find(page, 'AdCountdown'), 'the overlay is up');
      const close = await find(page, 'ButtonAdClose');
      assert.equal(close.interactable, false, 'no closing before the countdown ends');
      await tapObject(page, 'ButtonAdClose');
      await sleep(200);
      assert.ok(await find(page, 'AdCountdown'), 'an early tap on close does nothing');
      await page.waitForFunction(() => window.overheat.dump().some((o) => o.name === 'ButtonAdClose' && o.interactable),
                                 null, { timeout: 15000 });
      assert.equal(await shown(page, 'PlayerEmerald'), '0', 'nothing is paid while the advert is up');
      await tapObject(page, 'ButtonAdClose');
      await sleep(600);
      assert.equal(await find(page, 'AdCountdown'), undefined, 'the overlay is gone');
      assert.equal(await shown(page, 'PlayerEmerald'), '10');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a reload keeps the level and the money', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    const levelShown = async () => (await dump(page)).find((o) => o.path.endsWith('ButtonNext/Text'))?.texts.join('');
    try {
      await tapCannonUntil(page, async () => moneyValue(await shown(page, 'PlayerMoney')) > 0, 20);
      await sleep(500);
      const money = await shown(page, 'PlayerMoney');
      const worth = await shown(page, 'TextWorth');
      const level = await levelShown();
      await page.reload();  // the page saves as it goes away
      await waitForGame(page);
      await sleep(500);
      const stored = JSON.parse(await storedDocument(page)).values;
      assert.ok(stored.Lvl[1] >= 1, `the first kill raised the level: ${JSON.stringify(stored.Lvl)}`);
      assert.equal(await shown(page, 'PlayerMoney'), money);
      assert.equal(await levelShown(), level, 'the same level as before the reload');
      assert.equal(await shown(page, 'TextWorth'), worth, 'and the same dragon');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('hiding the page saves the game at once', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      // One synchronous step, so no frame (and no autosave) runs between the change and the hiding.
      const stored = await page.evaluate(() => {
        const r = window.overheat.command('set-money 12345');
        if (r.code !== 0) return r.err;
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
        return JSON.parse(window.overheat.storage.doc).values.Money;
      });
      assert.deepEqual(stored, ['f', '12345']);
      // And it reaches IndexedDB, where a killed browser cannot lose it.
      await page.evaluate(() => window.overheat.storage.flush());
      assert.deepEqual(JSON.parse((await indexedSave(page)).doc).values.Money, ['f', '12345']);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a damaged save with no backup to restore is kept aside and the game starts fresh', async () => {
    const { context, page, problems, console: lines } = await openPhone(shared.browser, shared.server.address);
    try {
      // Newer than anything IndexedDB holds, so the page starts from it.
      await page.evaluate(() => {
        localStorage.setItem('overheat.prefs', '{"format": broken');
        localStorage.setItem('overheat.prefs.seq', '1000000');
      });
      // Nothing may write the good state back before the reload reads the broken one.
      await page.evaluate(() => { window.overheat.save = () => {}; });
      await page.reload();
      await waitForGame(page);
      const aside = await page.evaluate(() => {
        const keys = Object.keys(localStorage).filter((k) => k.startsWith('overheat.prefs.'));
        return keys.map((k) => localStorage.getItem(k)).join('\n');
      });
      assert.ok(aside.includes('{"format": broken'), 'the unreadable document is kept');
      assert.ok(lines.some((l) => /overheat\.prefs/.test(l) || /unreadable|does not parse|cannot be read/i.test(l)),
                'the console tells about it');
      assert.equal(await shown(page, 'PlayerMoney'), '0', 'a fresh game');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe('the page\'s controls and shapes', () => {
  test('a finger held on the nitro button flows nitro, and lifting it stops the flow', async () => {
    const storedGame = { 'Жидкий азот': ['i', 1] };
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address, { storedGame });
    try {
      const stock = async () => (await find(page, 'NitroSlider')).value;
      await sleep(300);
      const nitro = await find(page, 'Nitro');
      assert.ok(nitro && nitro.interactable, 'the bought nitro button takes presses');
      const full = await stock();
      const at = await cssCentre(page, nitro);
      const cdp = await context.newCDPSession(page);
      const touch = (type) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1 }] });
      await touch('touchStart');
      await sleep(800);
      const held = await stock();
      assert.ok(held < full - 0.05, `held, the tank drains: ${full} -> ${held}`);
      await touch('touchEnd');
      await sleep(100);
      const lifted = await stock();
      await sleep(600);
      assert.ok(await stock() >= lifted, 'lifted, it only refills');
      // The same through the page's script runner.
      const r = await page.evaluate(() => window.overheat.run('hold Nitro 0.6'));
      assert.equal(r.code, 0, r.err);
      assert.ok(await stock() < lifted, 'the scripted hold drained it too');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('Escape closes the open panel', async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      await tapObject(page, 'ButtonShop');
      await sleep(300);
      assert.ok(await find(page, 'UIShop'), 'the shop opened');
      await page.keyboard.press('Escape');
      await sleep(300);
      assert.equal(await find(page, 'UIShop'), undefined, 'and Escape closed it');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test("the browser's back gesture closes the open panel and, with nothing open, leaves", async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      const game = page.url();
      await tapObject(page, 'ButtonShop');
      await sleep(300);
      assert.ok(await find(page, 'UIShop'), 'the shop opened');
      await page.evaluate(() => history.back());
      await sleep(300);
      assert.equal(await find(page, 'UIShop'), undefined, 'back closed it');
      assert.equal(page.url(), game, 'and the game stays');
      await tapObject(page, 'ButtonSettings');
      await sleep(300);
      await page.evaluate(() => history.back());
      await sleep(300);
      assert.equal(await find(page, 'UISettings'), undefined, 'back closes the next panel too');
      assert.equal(await page.evaluate(() => history.state?.overheatBack ?? false), false,
                   'with nothing open, the page keeps no entry of its own');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a landscape screen plays in a phone-shaped column with readable texts', async () => {
    const context = await shared.browser.newContext({ viewport: { width: 1200, height: 900 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    try {
      await page.goto(shared.server.address);
      await waitForGame(page);
      await sleep(300);
      const box = await page.evaluate(() => {
        const r = document.getElementById('game').getBoundingClientRect();
        return { left: r.left, width: r.width, height: r.height };
      });
      assert.deepEqual([box.width, box.height], [675, 900], 'three wide for four high');
      assert.equal(box.left, (1200 - 675) / 2, 'in the middle');
      for (const name of ['ButtonUpgrade', 'ButtonShop', 'PlayerMoney', 'Cannon', 'Enemy']) {
        const o = await find(page, name);
        assert.ok(o, `${name} is on the screen`);
        assert.ok(o.rect[0] >= 0 && o.rect[1] >= 0 && o.rect[0] + o.rect[2] <= 675 && o.rect[1] + o.rect[3] <= 900,
                  `${name} is whole: ${o.rect}`);
      }
      // The smallest caption, a bottom button's, is still of a readable size.
      const caption = (await dump(page)).find((o) => o.path.endsWith('ButtonUpgrade/Text'));
      assert.ok(caption.rect[3] >= 28, `the caption's box is ${caption.rect[3]} px high`);
      await screenshot(page, 'landscape.png');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('a Russian phone writes decimal commas, and the game\'s log reaches the console', async () => {
    const { context, page, problems, console: lines } = await openPhone(shared.browser, shared.server.address, { locale: 'ru-RU' });
    try {
      const r = await page.evaluate(() => window.overheat.command('set-money 1500'));
      assert.equal(r.code, 0, r.err);
      await sleep(300);
      assert.equal(await shown(page, 'PlayerMoney'), '1,50K');
      assert.ok(lines.some((l) => /overheat: AdMediation: /.test(l)), 'the advert SDK\'s events are logged');
      assert.ok(!lines.some((l) => /overheat: Lines = \d+/.test(l)), 'trace lines wait for developer mode');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe('the page in the phone\'s language', () => {
  for (const [locale, upgrades, tutorial] of [
    ['en-US', 'Upgrades', 'Tap the cannon to fire'],
    ['ru-RU', 'Улучшения', 'Нажмите на пушку для выстрела'],
  ]) {
    test(`${locale} shows the ${locale.slice(0, 2)} texts`, async () => {
      const { context, page, problems } = await openPhone(shared.browser, shared.server.address, { locale });
      try {
        await sleep(300);
        const objects = await dump(page);
        const upgradeLabel = objects.find((o) => o.path.endsWith('ButtonUpgrade/Text'));
        assert.equal(upgradeLabel.texts.join(''), upgrades);
        const tip = await shown(page, 'TextTutorial');
        assert.equal(tip, tutorial);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
