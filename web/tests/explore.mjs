import { launchBrowser, openPhone, serveSite, screenshot, sleep, dump, tapObject, find } from './support.mjs';
const server = await serveSite();
const browser = await launchBrowser();
try {
  const { page, problems } = await openPhone(browser, server.address, { locale: 'ru-RU' });
  for (let i = 0; i < 12; ++i) { await tapObject(page, 'Cannon'); await sleep(200); }
  await screenshot(page, 'x-fight.png');
  await page.evaluate(() => window.overheat.command('set-money 5000'));
  await tapObject(page, 'ButtonUpgrade'); await sleep(700);
  await screenshot(page, 'x-upgrades.png');
  await tapObject(page, 'ButtonCloseUpgrade').catch(e => console.log(e.message));
  await sleep(500);
  await tapObject(page, 'ButtonSpecial'); await sleep(700);
  await screenshot(page, 'x-crystals.png');
  await tapObject(page, 'ButtonEmeraldTier1'); await sleep(700);
  await screenshot(page, 'x-store-sheet.png');
  console.log(JSON.stringify((await dump(page)).filter(o => o.interactable && o.rect[0] < 800 && o.rect[0] > -10).map(o => [o.name, o.texts])));
  console.log(problems, await page.evaluate(() => [window.overheat.audioState(), JSON.stringify(window.overheat.player.stats())]));
} finally { await browser.close(); server.close(); }
