// Benchmarks of the web page in headless Chromium on loopback (scripts/bench runs them):
//   - the bytes of every asset the page loads, raw and gzip-compressed (level 9);
//   - navigation to the first frame drawn, with an empty cache each time;
//   - a key event to its redrawn screen: from the keydown event reaching the page (the first
//     listener) to the moment the screen's text is updated and laid out, over the keys of
//     bench/course.keys (every screen, the printouts too) and over moves of the main menu's
//     highlight;
//   - the same keys on a floor page: the page's style and nothing else, whose key handler swaps
//     in the screen's HTML that the page showed after that key, measured the same way in the same
//     browser run, alternating with the page; the ratio of the two is the page's own cost.
// The pages whose keys are timed are cross-origin isolated, so that the clock they read counts
// microseconds, not tenths of a millisecond.
// Usage: node bench/web_page.mjs [REPETITIONS]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { keyPress, keyTokens, launchBrowser, serveSite, site, top } from '../tests/web/support.mjs';

const reps = Number(process.argv[2] ?? 9);
const quantile = (values, q) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.ceil(q * v.length) - 1)];
};
const ms = (v) => `${v.toFixed(2)} ms`;

// In the page before its own scripts: the time stamp of each key event, and the time each
// frame's text is on the screen and laid out.
function instrument() {
  window.benchKeys = [];
  window.benchFrames = [];
  addEventListener('keydown', () => window.benchKeys.push(performance.now()), true);
  addEventListener('DOMContentLoaded', () => {
    const screen = document.getElementById('screen');
    new MutationObserver(() => {
      void screen.getBoundingClientRect().height; // style and layout, done now
      window.benchFrames.push(performance.now());
    }).observe(screen, { childList: true, subtree: true, characterData: true });
  });
}

// The headers that isolate a document: its clock is then precise.
const ISOLATED = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };
async function isolate(page) {
  await page.route((u) => u.pathname === '/', async (route) => {
    const response = await route.fetch();
    const headers = { ...response.headers(), ...ISOLATED };
    delete headers['content-encoding']; // the body given on is the decoded one
    delete headers['content-length'];
    await route.fulfill({ response, headers });
  });
}

const server = await serveSite();
const browser = await launchBrowser();
const url = `${server.url}?tour=0&date=1992-01-05`;

// Assets, as the page requests them.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  const files = [];
  page.on('request', (r) => files.push(new URL(r.url()).pathname.slice(1) || 'index.html'));
  await page.goto(url);
  await page.evaluate(() => window.skdemo.ready);
  await context.close();
  let raw = 0;
  let gz = 0;
  console.log('asset                          raw bytes   gzip bytes');
  for (const f of [...new Set(files)].filter((f) => !f.startsWith('data:'))) {
    const bytes = readFileSync(join(site, f));
    const g = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += g;
    console.log(`${f.padEnd(30)} ${String(bytes.length).padStart(9)}   ${String(g).padStart(10)}`);
  }
  console.log(`${'all'.padEnd(30)} ${String(raw).padStart(9)}   ${String(gz).padStart(10)}`);
  console.log(`page total gzip: ${(gz / 1024).toFixed(1)} KiB`);
}

// Navigation to the first frame, cold.
{
  const times = [];
  for (let i = 0; i < reps * 2; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate(() => window.skdemo.ready);
    times.push(await page.evaluate(() => performance.getEntriesByName('skdemo-first-frame')[0].startTime));
    await context.close();
  }
  console.log(`first frame after navigation: median ${ms(quantile(times, 0.5))}, p95 ${ms(quantile(times, 0.95))}, ` +
    `max ${ms(Math.max(...times))} (${times.length} loads)`);
}

// Each key pressed once the program waits, and its latency measured in the page.
async function latencies(page, presses) {
  const out = [];
  let waits = await page.evaluate(() => window.skdemo.waits);
  for (const press of presses) {
    await page.evaluate(() => { window.benchKeys = []; window.benchFrames = []; });
    await page.keyboard.press(press);
    await page.waitForFunction((n) => window.skdemo.waits > n || window.skdemo.exitCode !== null, waits);
    waits = await page.evaluate(() => window.skdemo.waits);
    const [key, frame] = await page.evaluate(() => [window.benchKeys[0], window.benchFrames.at(-1)]);
    if (frame !== undefined) out.push(frame - key); // a key that changes nothing draws nothing
  }
  return out;
}

async function instrumentedPage() {
  const page = await browser.newPage();
  await page.addInitScript(instrument);
  await isolate(page);
  await page.goto(url);
  await page.evaluate(() => window.skdemo.ready);
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the timed page is not isolated');
  return page;
}

{
  // The course once in a fresh page, where each screen's code runs for the first time (and the
  // browser compiles it then), and again in the same page, started anew after its end.
  const course = keyTokens(readFileSync(join(top, 'bench/course.keys'), 'utf8')).map(keyPress);
  const page = await instrumentedPage();
  const first = await latencies(page, course);
  const again = [];
  for (let i = 0; i < Math.max(1, Math.ceil(reps / 3)); ++i) {
    await page.locator('#again').click();
    await page.waitForFunction(() => window.skdemo.exitCode === null && window.skdemo.waits === 1);
    again.push(...(await latencies(page, course)));
  }
  const summary = (name, v) =>
    console.log(`key to redrawn screen, ${name}: median ${ms(quantile(v, 0.5))}, p95 ${ms(quantile(v, 0.95))}, ` +
      `max ${ms(Math.max(...v))} (${v.length} keys)`);
  summary('course', again);
  summary('course the first time', first);

  await page.locator('#again').click();
  await page.waitForFunction(() => window.skdemo.exitCode === null && window.skdemo.waits === 1);
  await latencies(page, ['Enter', 'Enter', 'Enter']);
  summary('menu moves', await latencies(page, Array.from({ length: reps * 20 }, (_, i) => (i % 10 < 5 ? 'ArrowDown' : 'ArrowUp'))));

  await page.close();

  // The screen's HTML after each key of the course, once more through it in a new page (not
  // timed).
  const capture = await instrumentedPage();
  const frames = [];
  for (const press of course) {
    const before = await capture.evaluate(() => window.skdemo.waits);
    await capture.keyboard.press(press);
    await capture.waitForFunction((n) => window.skdemo.waits > n || window.skdemo.exitCode !== null, before);
    frames.push(await capture.evaluate(() => document.getElementById('screen').innerHTML));
  }
  const look = await capture.evaluate(() => ({
    styles: [...document.querySelectorAll('style')].map((e) => e.textContent).join('\n'),
    monitor: document.getElementById('fit').outerHTML.replace(/<div id="screen"[^>]*>[\s\S]*?<div id="ninth"/, '<div id="screen"></div><div id="ninth"'),
    scale: document.documentElement.getAttribute('style'),
  }));
  await capture.close();

  // The floor: the page's look, and a key handler that swaps in the frame's HTML.
  const floorHtml = `<!DOCTYPE html><html style="${look.scale}"><head><meta charset="utf-8">
<link rel="stylesheet" href="style.css"><style>${look.styles}</style></head>
<body><div id="page"><main><div id="column"><div id="stage">${look.monitor}</div></div></main></div>
<script>
const frames = ${JSON.stringify(frames)};
let next = 0;
const screen = document.getElementById('screen');
addEventListener('keydown', (e) => { e.preventDefault(); screen.innerHTML = frames[next++ % frames.length]; });
</script></body></html>`;
  const floor = await browser.newPage();
  await floor.addInitScript(instrument);
  await floor.route('**/floor.html', (route) =>
    route.fulfill({ contentType: 'text/html', headers: ISOLATED, body: floorHtml }));
  await floor.goto(`${server.url}floor.html`);
  await floor.evaluate(() => document.fonts.ready);
  if (!(await floor.evaluate(() => crossOriginIsolated))) throw new Error('the floor page is not isolated');
  // A key whose frame is the one before draws nothing on the page: left out here too.
  const floorLatencies = async () => {
    const out = [];
    for (const [i, press] of course.entries()) {
      await floor.evaluate(() => { window.benchKeys = []; window.benchFrames = []; });
      await floor.keyboard.press(press);
      await floor.waitForFunction(() => window.benchFrames.length > 0);
      if (i > 0 && frames[i] === frames[i - 1]) continue;
      out.push(await floor.evaluate(() => window.benchFrames.at(-1) - window.benchKeys[0]));
    }
    return out;
  };
  // Page and floor in turns, so that the machine's pace changes both alike.
  const pageAgain = await instrumentedPage();
  await latencies(pageAgain, course); // the first pass compiles: left out, as the floor's
  await pageAgain.locator('#again').click();
  await floorLatencies();
  const paged = [];
  const floored = [];
  for (let i = 0; i < reps; ++i) {
    await pageAgain.waitForFunction(() => window.skdemo.exitCode === null && window.skdemo.waits === 1);
    paged.push(...(await latencies(pageAgain, course)));
    await pageAgain.locator('#again').click();
    floored.push(...(await floorLatencies()));
  }
  summary('course, floor page', floored);
  summary('course, beside the floor', paged);
  console.log(`key to redrawn screen ÷ floor page: p95 ${(quantile(paged, 0.95) / quantile(floored, 0.95)).toFixed(2)}, ` +
    `median ${(quantile(paged, 0.5) / quantile(floored, 0.5)).toFixed(2)}`);
  await pageAgain.close();
  await floor.close();
}

await browser.close();
server.close();
