// The page's long main-thread tasks in headless chromium at the phone viewport: every task
// of 50 ms or more from navigation through the first tap on the cannon and SECONDS of play
// at five taps a second, as chromium's long-task observer reports them. CPU_SLOWDOWN > 1
// throttles the CPU as a slower phone would be. `node measure-long-tasks.mjs [SECONDS] [CPU_SLOWDOWN]`;
// prints one line per long task and a summary line.
import { launchBrowser, phone, serveSite, waitForGame, find, cssCentre, sleep } from './support.mjs';

const seconds = Number(process.argv[2] || 120);
const slowdown = Number(process.argv[3] || 1);
if (!(seconds >= 1 && seconds <= 600) || !(slowdown >= 1 && slowdown <= 20)) {
  console.error('usage: node measure-long-tasks.mjs [SECONDS] [CPU_SLOWDOWN]  (1 to 600, 1 to 20)');
  process.exit(2);
}

const server = await serveSite();
const browser = await launchBrowser();
try {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__longTasks.push({ start: e.startTime, duration: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
  const page = await context.newPage();
  if (slowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  }
  await page.goto(server.address);
  await waitForGame(page);
  const cannon = await find(page, 'Cannon');
  const at = await cssCentre(page, cannon);
  const firstTap = await page.evaluate(() => performance.now());
  await page.touchscreen.tap(at.x, at.y);
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await sleep(200);
    await page.touchscreen.tap(at.x, at.y);
  }
  const r = await page.evaluate(() => ({
    tasks: window.__longTasks,
    soundsMade: window.overheat.soundsMadeMs,
    firstFrame: window.overheat.firstFrameMs,
    peak: window.overheat.audioPeak,
  }));
  for (const t of r.tasks)
    console.log(`long-task start=${t.start.toFixed(0)}ms duration=${t.duration.toFixed(0)}ms` +
                (t.start <= firstTap + 100 && t.start + t.duration >= firstTap ? ' (first tap)' : ''));
  const longest = r.tasks.reduce((m, t) => Math.max(m, t.duration), 0);
  console.log(`long-tasks count=${r.tasks.length} longest=${longest.toFixed(0)}ms over ${seconds} s of play ` +
              `(cpu x${slowdown}; first frame ${r.firstFrame?.toFixed(0)} ms, sounds made ${r.soundsMade?.toFixed(0) ?? 'never'} ms, ` +
              `first tap ${firstTap.toFixed(0)} ms, sound peak ${r.peak.toFixed(2)})`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
