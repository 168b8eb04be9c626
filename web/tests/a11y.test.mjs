// The page as a screen reader and a keyboard meet it, read from chromium's accessibility
// tree: the HUD's named buttons and the cannon, a panel as a modal dialog with its title,
// Tab order, Enter pressing, Escape closing, the live region after a kill, and a panel
// closed by Escape leaving no history entry behind.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { find, openPhone, shareSiteAndBrowser, sleep } from './support.mjs';

const shared = shareSiteAndBrowser();

// The tree as chromium gives it to assistive technology: role, name and the ids of what
// has focus and what is modal.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const value = (v) => (v && v.value !== undefined ? v.value : '');
    return nodes.filter((n) => !n.ignored).map((n) => ({
      role: value(n.role),
      name: value(n.name),
      focused: (n.properties || []).some((p) => p.name === 'focused' && p.value.value),
      modal: (n.properties || []).some((p) => p.name === 'modal' && p.value.value),
    }));
  } finally {
    await cdp.detach();
  }
}
const buttons = (tree) => tree.filter((n) => n.role === 'button').map((n) => n.name);
const focusedName = async (page) => (await axTree(page)).find((n) => n.focused && n.role === 'button')?.name;

// Waits for the mirror to show what `ready` wants, the game rebuilding it after a frame.
async function until(page, ready, what, seconds = 5) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const tree = await axTree(page);
    if (ready(tree)) return tree;
    if (Date.now() > end) assert.fail(`${what}: ${JSON.stringify(tree.filter((n) => n.name))}`);
    await sleep(100);
  }
}

async function tabTo(page, name) {
  for (let i = 0; i < 40; ++i) {
    await page.keyboard.press('Tab');
    await sleep(60);
    if (await focusedName(page) === name) return;
  }
  assert.fail(`Tab never reached "${name}"`);
}

describe('the page for a screen reader and a keyboard', () => {
  test('the HUD is named buttons in reading order, Tab walks them and Enter opens a dialog Escape closes',
       async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address, { query: '?lang=ru' });
    try {
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
      let tree = await until(page, (t) => buttons(t).includes('Огонь') && buttons(t).includes('Настройки'),
                             'the HUD and the cannon are buttons');
      const names = buttons(tree);
      assert.ok(names.length >= 6, `the HUD's controls: ${names}`);
      assert.ok(names.every((n) => n && !/^(Button|Panel|Text)/.test(n)), `every button has a name of its own: ${names}`);
      // Reading order: the settings in the top row come before the cannon low on the screen.
      assert.ok(names.indexOf('Настройки') < names.indexOf('Огонь'), `reading order: ${names}`);
      assert.ok(tree.some((n) => n.role === 'status'), 'a live region is there');

      // Tab order follows the tree; the game draws the ring around the focused control.
      await page.keyboard.press('Tab');
      await sleep(100);
      assert.equal(await focusedName(page), names[0]);
      await page.keyboard.press('Tab');
      await sleep(100);
      assert.equal(await focusedName(page), names[1]);
      await page.keyboard.press('Shift+Tab');
      await sleep(100);
      assert.equal(await focusedName(page), names[0]);

      await tabTo(page, 'Настройки');
      await page.keyboard.press('Enter');
      tree = await until(page, (t) => t.some((n) => n.role === 'dialog' && n.name === 'Настройки'),
                         'Enter on the settings opened them as a dialog named by its title');
      await sleep(300);  // the panel's rows write their captions as it starts
      tree = await axTree(page);
      const dialog = tree.find((n) => n.role === 'dialog');
      assert.ok(dialog.modal, 'the dialog is modal');
      const inside = buttons(tree);
      assert.ok(inside.includes('Закрыть') && !inside.includes('Огонь'), `only the dialog's buttons: ${inside}`);
      // The focus stays in the dialog whichever way it is walked.
      for (let i = 0; i < inside.length + 2; ++i) {
        await page.keyboard.press('Tab');
        await sleep(60);
        const now = await focusedName(page);
        assert.ok(inside.includes(now), `the focus never leaves the dialog: "${now}" is not one of ${inside}`);
      }
      await page.keyboard.press('Escape');
      await until(page, (t) => !t.some((n) => n.role === 'dialog') && buttons(t).includes('Огонь'),
                  'Escape closed the dialog');
      assert.equal(await find(page, 'UISettings'), undefined);
      await sleep(200);
      assert.equal(await page.evaluate(() => history.state?.overheatBack ?? false), false,
                   'the closed panel took its history entry with it');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('every panel opened from the HUD is a named dialog of named buttons, and the live region tells a kill',
       async () => {
    const { context, page, problems } = await openPhone(shared.browser, shared.server.address);
    try {
      await until(page, (t) => buttons(t).includes('Fire'), 'the cannon is a button');
      const before = await page.evaluate(() => document.getElementById('a11y-status').textContent);
      assert.match(before, /^Money: .*Crystals: .*AdsCoin: .*Level .*Heat: \d+%$/);

      // A screen reader's press goes to the game as a tap would: fire until the first kill.
      const pressFire = () => page.evaluate(() => {
        const fire = [...document.querySelectorAll('#a11y-layer button')].find((b) => b.textContent === 'Fire');
        fire.click();
      });
      const end = Date.now() + 25000;
      let said = before;
      while (Date.now() < end) {
        await pressFire();
        await sleep(150);
        said = await page.evaluate(() => document.getElementById('a11y-status').textContent);
        if (!said.startsWith(before.split(',')[0] + ',')) break;
      }
      assert.notEqual(said.split(',')[0], before.split(',')[0], `the money said changed after a kill: ${said}`);

      for (const [button, title] of [['ButtonShop', 'Shop'], ['ButtonUpgrade', 'Upgrades']]) {
        const o = await find(page, button);
        assert.ok(o, `${button} is on screen`);
        const name = await page.evaluate((rect) => {
          const box = document.getElementById('game').getBoundingClientRect();
          const c = document.getElementById('game');
          const x = box.left + (rect[0] + rect[2] / 2) * box.width / c.width;
          const y = box.top + (rect[1] + rect[3] / 2) * box.height / c.height;
          const b = [...document.querySelectorAll('#a11y-layer button')].find((e) => {
            const r = e.getBoundingClientRect();
            return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
          });
          b.click();
          return b.textContent;
        }, o.rect);
        // The dialog is named as it opens; the rows inside it are listed once laid out.
        const tree = await until(page, (t) => t.some((n) => n.role === 'dialog' && n.name === title) &&
                                              buttons(t).length >= 2,
                                 `${name} opened a dialog named "${title}" with its buttons`);
        const inside = buttons(tree);
        assert.ok(inside.length >= 2 && inside.every((n) => n && !/^(Button|Panel)/.test(n)),
                  `the ${title} dialog's buttons are named: ${inside}`);
        await page.keyboard.press('Escape');
        await until(page, (t) => !t.some((n) => n.role === 'dialog'), `Escape closed ${title}`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
