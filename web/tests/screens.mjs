// The phone page's share of `make screenshots`: the page at 390 x 844 CSS pixels (two
// device pixels each) in chromium, in English and in Russian, played through the same
// script as the window's shapes, each `screenshot NAME.png` line taken by the browser.
//   OVERHEAT_SITE=build/web OVERHEAT_SCREENS=docs/screens node screens.mjs tools/screens.txt
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser, phone, serveSite, waitForGame } from './support.mjs';

const out = process.env.OVERHEAT_SCREENS;
const scriptFile = process.argv[2];
if (!out || !scriptFile) {
  console.error('usage: OVERHEAT_SCREENS=DIR node screens.mjs SCRIPT');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const lines = readFileSync(scriptFile, 'utf8').split('\n');

const server = await serveSite();
const browser = await launchBrowser();
try {
  for (const lang of ['en', 'ru']) {
    const context = await browser.newContext({ ...phone, deviceScaleFactor: 2, locale: lang === 'ru' ? 'ru-RU' : 'en-US' });
    const page = await context.newPage();
    await page.goto(`${server.address}?lang=${lang}&seed=7`);
    await waitForGame(page);
    // Runs of commands go to the page's own script runner; screenshots are the browser's.
    let batch = [];
    const flush = async () => {
      if (!batch.length) return;
      const r = await page.evaluate((s) => window.overheat.run(s), batch.join('\n'));
      if (r.code !== 0) throw new Error(`the page refused its script: ${r.err}`);
      batch = [];
    };
    for (const line of lines) {
      const shot = line.match(/^screenshot (.*)\.png$/);
      if (!shot) {
        batch.push(line);
        continue;
      }
      await flush();
      await page.screenshot({ path: join(out, `${shot[1]}-390x844-page-${lang}.png`) });
    }
    await flush();
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
