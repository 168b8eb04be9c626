// The page's figures in headless chromium at the phone viewport: the bytes the browser
// transfers (gzip from the site server), the time from navigation to the first frame
// drawn, and the frames a second while the cannon fires. `node measure-page.mjs [RUNS]`;
// prints one line per figure, medians.
import { launchBrowser, phone, serveSite, waitForGame } from './support.mjs';

const runs = Number(process.argv[2] || 5);
if (!Number.isInteger(runs) || runs < 1 || runs > 50) {
  console.error('usage: node measure-page.mjs [RUNS]  (1 to 50)');
  process.exit(2);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serveSite();
const browser = await launchBrowser();
const firstFrames = [];
const rates = [];
const transfers = [];
let files = [];
try {
  for (let i = 0; i < runs; ++i) {
    // A new context each time: nothing cached, as on a first visit.
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(server.address);
    await waitForGame(page);
    const m = await page.evaluate(() => {
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return {
        firstFrame: window.overheat.firstFrameMs,
        transfer: entries.reduce((s, e) => s + (e.transferSize || e.encodedBodySize || 0), 0),
        files: entries.map((e) => [e.name.replace(location.origin, ''), e.encodedBodySize, e.decodedBodySize]),
      };
    });
    firstFrames.push(m.firstFrame);
    transfers.push(m.transfer);
    files = m.files;
    // Three seconds of play, the cannon tapped five times a second.
    const cannon = (await page.evaluate(() => window.overheat.dump())).find((o) => o.name === 'Cannon');
    const at = await page.evaluate(({ rect }) => {
      const c = document.getElementById('game'), box = c.getBoundingClientRect();
      return { x: box.left + (rect[0] + rect[2] / 2) * box.width / c.width, y: box.top + (rect[1] + rect[3] / 2) * box.height / c.height };
    }, cannon);
    const start = await page.evaluate(() => [window.overheat.frames(), performance.now()]);
    for (let t = 0; t < 15; ++t) {
      await page.touchscreen.tap(at.x, at.y);
      await new Promise((r) => setTimeout(r, 200));
    }
    const end = await page.evaluate(() => [window.overheat.frames(), performance.now()]);
    rates.push((end[0] - start[0]) / ((end[1] - start[1]) / 1000));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
for (const [name, encoded, decoded] of files)
  console.log(`file ${name} transferred=${encoded} bytes decoded=${decoded} bytes`);
console.log(`transfer bytes=${median(transfers)} (${(median(transfers) / 1048576).toFixed(2)} MiB, gzip)`);
console.log(`first-frame ms=${median(firstFrames).toFixed(0)} (median of ${runs}, from navigation)`);
console.log(`frames-per-second=${median(rates).toFixed(1)} (median of ${runs}, while the cannon fires)`);
