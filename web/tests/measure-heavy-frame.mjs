// The heavy combat frame natively, as WebAssembly under node and as WebAssembly in a page of
// headless chromium, in PAIRS rounds of all three; prints each engine's median microseconds
// a frame and the median of the per-round WebAssembly/native ratios.
// `node measure-heavy-frame.mjs NATIVE NODE_JS PAGE_DIR [PAIRS]`: NATIVE the native timing
// program, NODE_JS its node build, PAGE_DIR the folder of heavy-frame.html and its build.
import { execFileSync, spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './support.mjs';

const [native, nodeJs, pageDir, pairsText] = process.argv.slice(2);
const pairs = Number(pairsText || 15);
if (!native || !nodeJs || !pageDir || !(pairs >= 1 && pairs <= 99)) {
  console.error('usage: node measure-heavy-frame.mjs NATIVE NODE_JS PAGE_DIR [PAIRS]');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const us = (line) => {
  const m = /heavy-frame us=([\d.]+)/.exec(line);
  if (!m) throw new Error(`not a heavy-frame line: ${line}`);
  return Number(m[1]);
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = spawn(process.execPath, [join(here, '..', 'tools', 'serve.mjs'), pageDir, '--port', '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve) => {
  let text = '';
  server.stdout.on('data', (c) => { text += c; if (text.includes('\n')) resolve(text.split('\n')[0].trim()); });
});
const browser = await launchBrowser();
const runs = { native: [], node: [], chromium: [] };
const ratios = { node: [], chromium: [] };
try {
  for (let i = 0; i < pairs; ++i) {
    const n = us(execFileSync(native, { encoding: 'utf8' }));
    const w = us(execFileSync(process.execPath, ['--no-experimental-fetch', nodeJs], { encoding: 'utf8' }));
    const page = await browser.newPage();
    await page.goto(new URL('heavy-frame.html', address).href);
    await page.waitForFunction(() => window.heavyFrame.includes('heavy-frame'), null, { timeout: 120000 });
    const c = us(await page.evaluate(() => window.heavyFrame));
    await page.close();
    runs.native.push(n);
    runs.node.push(w);
    runs.chromium.push(c);
    ratios.node.push(w / n);
    ratios.chromium.push(c / n);
  }
} finally {
  await browser.close();
  server.kill();
}
console.log(`native   heavy-frame us=${median(runs.native).toFixed(2)} (median of ${pairs})`);
console.log(`node     heavy-frame us=${median(runs.node).toFixed(2)}, wasm/native ratio ${median(ratios.node).toFixed(2)}`);
console.log(`chromium heavy-frame us=${median(runs.chromium).toFixed(2)}, wasm/native ratio ${median(ratios.chromium).toFixed(2)}`);
