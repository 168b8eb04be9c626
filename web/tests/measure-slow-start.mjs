// The first frame of a first visit on a slow phone: chromium's network held to a link's
// speed and its CPU slowed, as Lighthouse's mobile preset does (slow 4G: 1.6 Mbit/s down,
// 150 ms round trips, 4x CPU), and at 400 kbit/s. `node measure-slow-start.mjs [RUNS]`;
// prints the median time from navigation to the first frame, and to the loading bar's
// first move, per link.
import { launchBrowser, phone, serveSite } from './support.mjs';

const runs = Number(process.argv[2] || 3);
if (!Number.isInteger(runs) || runs < 1 || runs > 20) {
  console.error('usage: node measure-slow-start.mjs [RUNS]  (1 to 20)');
  process.exit(2);
}
const links = [
  { name: 'slow 4G', kbit: 1638.4, upKbit: 675, rtt: 150 },
  { name: '400 kbit/s', kbit: 400, upKbit: 400, rtt: 400 },
];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serveSite();
const browser = await launchBrowser();
try {
  for (const link of links) {
    const frames = [], bars = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: link.rtt,
        downloadThroughput: link.kbit * 1024 / 8, uploadThroughput: link.upKbit * 1024 / 8,
      });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.addInitScript(() => {
        const watch = setInterval(() => {
          const bar = document.getElementById('loading');
          if (bar && bar.value > 0) {
            window.overheatBarMovedMs = performance.now();
            clearInterval(watch);
          }
        }, 20);
      });
      await page.goto(server.address);
      await page.waitForFunction(() => window.overheat && window.overheat.firstFrameMs !== null, null, { timeout: 120000 });
      const m = await page.evaluate(() => ({ frame: window.overheat.firstFrameMs, bar: window.overheatBarMovedMs }));
      frames.push(m.frame);
      bars.push(m.bar ?? m.frame);
      await context.close();
    }
    console.log(`${link.name}: first-frame ms=${median(frames).toFixed(0)} loading-bar-moves ms=${median(bars).toFixed(0)}` +
                ` (median of ${runs}, 4x CPU, from navigation)`);
  }
} finally {
  await browser.close();
  await server.close();
}
