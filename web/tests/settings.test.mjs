// The save carried from one browser to another through the settings panel, as a player
// does it: the code copied to the clipboard and pasted on the other side, and the save
// downloaded as a file and uploaded there; the other side asks first, backs its own save
// up and starts afresh on the one brought in.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';

import { dump, phone, screenshot, shareSiteAndBrowser, shown, sleep, tapObject, waitForGame } from './support.mjs';

const shared = shareSiteAndBrowser();

async function openGame(locale = 'en-US') {
  const context = await shared.browser.newContext({ ...phone, locale });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(shared.server.address);
  await waitForGame(page);
  return { context, page, errors };
}

const message = async (page) => (await dump(page)).find((o) => o.name === 'MessageText')?.texts.join('');

async function openSettings(page) {
  await tapObject(page, 'ButtonSettings');
  await page.waitForFunction(() => window.overheat.dump().some((o) => o.name === 'ButtonPasteSave'), null,
                             { timeout: 5000 });
  await sleep(300);
}

// Taps yes on the question, and waits for the page to start again on the save brought in.
async function confirmAndRestart(page, level) {
  await page.waitForFunction(() => window.overheat.dump().some((o) => o.name === 'MessageText'), null, { timeout: 5000 });
  assert.equal(await message(page), `Replace the current game with the save from the code (level ${level})?`);
  const reloaded = page.waitForEvent('load');
  await tapObject(page, 'BtnYes');
  await reloaded;
  await waitForGame(page);
  await sleep(300);
}

describe('the save carried to another browser', () => {
  test('copied to the clipboard and pasted on the other side', async () => {
    const from = await openGame();
    const to = await openGame();
    try {
      await from.page.evaluate(() => window.overheat.command('set-money 4321'));
      await openSettings(from.page);
      await screenshot(from.page, 'settings.png');
      await tapObject(from.page, 'ButtonCopySave');
      await sleep(500);
      assert.equal(await message(from.page), 'The save code was copied. Paste it into the game on another device.');
      const code = await from.page.evaluate(() => navigator.clipboard.readText());
      assert.match(code, /^OVERHEAT-1-[0-9a-f]{8}-[A-Za-z0-9+/]+$/);

      await to.page.evaluate((text) => navigator.clipboard.writeText(text), code);
      await to.page.evaluate(() => window.overheat.command('set-money 5'));
      await openSettings(to.page);
      await tapObject(to.page, 'ButtonPasteSave');
      await confirmAndRestart(to.page, 0);
      assert.equal(await shown(to.page, 'PlayerMoney'), '4.32K', 'the pasted save plays');
      const backups = await to.page.evaluate(() => window.overheat.storage.listBackups().map((b) => b.kind));
      assert.ok(backups.includes('import'), `the replaced save is backed up: ${backups}`);
      assert.deepEqual([...from.errors, ...to.errors], []);
    } finally {
      await from.context.close();
      await to.context.close();
    }
  });

  test('downloaded as a file and uploaded on the other side, and a damaged file is refused', async () => {
    const from = await openGame('ru-RU');
    const to = await openGame('ru-RU');
    try {
      await from.page.evaluate(() => window.overheat.command('set-money 777'));
      await openSettings(from.page);
      const downloading = from.page.waitForEvent('download');
      await tapObject(from.page, 'ButtonSaveFile');
      const download = await downloading;
      assert.equal(download.suggestedFilename(), 'overheat-save.txt');
      const file = await download.path();
      assert.match(readFileSync(file, 'utf8'), /^OVERHEAT-1-/);

      await openSettings(to.page);
      // A browser that keeps its clipboard to itself is said to, not taken for an empty one.
      await to.context.clearPermissions();
      await tapObject(to.page, 'ButtonPasteSave');
      await sleep(500);
      assert.equal(await message(to.page), 'Игре не дали прочитать буфер обмена');
      await tapObject(to.page, 'BtnYes');
      await sleep(300);

      let choosing = to.page.waitForEvent('filechooser');
      await tapObject(to.page, 'ButtonLoadFile');
      await (await choosing).setFiles({ name: 'broken.txt', mimeType: 'text/plain', buffer: Buffer.from('OVERHEAT-1-0000') });
      await sleep(500);
      assert.equal(await message(to.page), 'В этом файле нет сохранения, или оно повреждено');
      await tapObject(to.page, 'BtnYes');
      await sleep(300);

      choosing = to.page.waitForEvent('filechooser');
      await tapObject(to.page, 'ButtonLoadFile');
      await (await choosing).setFiles(file);
      await to.page.waitForFunction(() => window.overheat.dump().some((o) => o.name === 'MessageText'), null,
                                    { timeout: 5000 });
      assert.equal(await message(to.page), 'Заменить текущую игру сохранением из файла (уровень 0)?');
      const reloaded = to.page.waitForEvent('load');
      await tapObject(to.page, 'BtnYes');
      await reloaded;
      await waitForGame(to.page);
      await sleep(300);
      assert.equal(await shown(to.page, 'PlayerMoney'), '777,00', 'a Russian phone writes a decimal comma');
      assert.deepEqual([...from.errors, ...to.errors], []);
    } finally {
      await from.context.close();
      await to.context.close();
    }
  });
});
