// Figures of the web build in headless Chromium, for bench/RESULTS.md (not a test: it prints).
//
//   node measure.mjs --site DIR --chromium PATH
// Run it as run_browser_test.sh runs the test (from a folder beside node_modules), after ./test
// has built the site and installed the node modules, e.g.
//   cp tests/web/measure.mjs tests/web/page_driver.mjs build/web-node/ &&
//   node build/web-node/measure.mjs --site build/web-site --chromium /usr/bin/chromium
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve, launch, waitFor, readState } from './page_driver.mjs';

const args = process.argv.slice(2);
const option = (name) => args[args.indexOf('--' + name) + 1];
const site = option('site');
const executable = option('chromium');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (value, digits = 1) => Number(value.toFixed(digits));

// Processor time (user and system, in seconds) of a process and all below it.
function treeCpuSeconds(root) {
  const parents = new Map();
  const times = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, time] of times) {
    for (let p = pid; p; p = parents.get(p)) {
      if (p === root) {
        total += time;
        break;
      }
    }
  }
  return total;
}

async function idleCpu(page, client, seconds) {
  await client.send('Performance.enable');
  const metric = async () =>
    Object.fromEntries((await client.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metric();
  const cpuBefore = treeCpuSeconds(process.pid);
  const wallBefore = performance.now();
  await page.waitForTimeout(seconds * 1000);
  const after = await metric();
  const wall = (performance.now() - wallBefore) / 1000;
  return {
    browser_percent: round(((treeCpuSeconds(process.pid) - cpuBefore) / wall) * 100),
    main_thread_percent: round(((after.TaskDuration - before.TaskDuration) / wall) * 100),
  };
}

const server = await serve(site);
const figures = {};
const gzip = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
figures.gzip_bytes = { 'zorbant.js': gzip('zorbant.js'), 'zorbant.wasm': gzip('zorbant.wasm') };
figures.gzip_bytes.total = figures.gzip_bytes['zorbant.js'] + figures.gzip_bytes['zorbant.wasm'];

// Load to first frame, each time in a fresh browser: the first present, from the navigation.
const loads = [];
for (let i = 0; i < 5; ++i) {
  const { context, page, profile } = await launch(chromium, executable);
  await page.goto(server.url);
  await waitFor(page, () => page.evaluate(() => (Module.zorbantPage.frames.length > 0)), 'the first frame');
  loads.push(await page.evaluate(() => Module.zorbantPage.frames[0]));
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
figures.first_frame_ms = { median: round(median(loads)), all: loads.map((v) => round(v)) };

const { context, page, profile } = await launch(chromium, executable);
const client = await context.newCDPSession(page);
await page.goto(server.url);
const state = () => readState(page);
await waitFor(page, async () => (await state()).figures.wait_runs >= 1, 'the first page turn');

// Page turns: each a run of 434 waits of 2 ms, timed on the page's clock.
const turns = [];
for (const key of ['PageUp', 'PageUp', 'PageDown', 'PageDown', 'PageUp', 'PageDown']) {
  const before = (await state()).figures.wait_runs;
  await page.keyboard.press(key);
  await waitFor(page, async () => (await state()).figures.wait_runs > before, 'a page turn');
  turns.push((await state()).figures.wait_run_ns / 1e6);
}
figures.page_turn_ms = { median: round(median(turns)), all: turns.map((v) => round(v)) };

// The menu at rest: the selection frame runs, so every frame is presented.
await page.waitForTimeout(500);
const frames = await page.evaluate(async () => {
  const start = Module.zorbantPage.frames.length;
  await new Promise((resolve) => setTimeout(resolve, 5000));
  return Module.zorbantPage.frames.slice(start);
});
const gaps = frames.slice(1).map((t, i) => t - frames[i]);
const period = (frames[frames.length - 1] - frames[0]) / (frames.length - 1);
figures.menu_frames = {
  mean_period_ms: round(period, 3),
  frames: frames.length,
  gaps_over_1_5_periods: gaps.filter((g) => g > 1.5 * 14.268).length,
  longest_gap_ms: round(Math.max(...gaps), 2),
};
figures.idle_menu = await idleCpu(page, client, 10);
figures.canvas_size = await page.evaluate(() => {
  const canvas = document.querySelector('canvas');
  return { width: canvas.width, height: canvas.height };
});

// An article at rest: nothing changes on the screen.
await page.keyboard.press('Enter');
await waitFor(page, async () => (await state()).screen === 'reader', 'the reader');
await page.waitForTimeout(1000);
figures.idle_article = await idleCpu(page, client, 10);

// Scrolling the article at 16 keys a second (down, then back up, so it never stops at an end).
{
  const cpuBefore = treeCpuSeconds(process.pid);
  const wallBefore = performance.now();
  for (let i = 0; i < 160; ++i) {
    const next = wallBefore + (i + 1) * 62.5;
    await page.keyboard.press(Math.floor(i / 20) % 2 ? 'ArrowUp' : 'ArrowDown');
    const rest = next - performance.now();
    if (rest > 0) await page.waitForTimeout(rest);
  }
  const wall = (performance.now() - wallBefore) / 1000;
  figures.scrolling_article = {
    browser_percent: round(((treeCpuSeconds(process.pid) - cpuBefore) / wall) * 100),
  };
}
await context.close();
fs.rmSync(profile, { recursive: true, force: true });

// What Chromium itself costs for a canvas of the page's size that changes a 3x3 area on every
// animation frame: the floor under the main menu's figure.
{
  const reference = await launch(chromium, executable);
  const canvasSize = figures.canvas_size || { width: 960, height: 600 };
  await reference.page.setContent(`<body style="margin:0;background:#000">
    <canvas id="c" width="${canvasSize.width}" height="${canvasSize.height}"
            style="width:1020px;height:765px;image-rendering:pixelated"></canvas>
    <script>
      const context = document.getElementById('c').getContext('2d');
      let n = 0;
      function frame() {
        context.fillStyle = n++ % 2 ? '#fff' : '#f00';
        context.fillRect(30, 75, 9, 9);
        requestAnimationFrame(frame);
      }
      requestAnimationFrame(frame);
    </script></body>`);
  await reference.page.waitForTimeout(1000);
  const referenceClient = await reference.context.newCDPSession(reference.page);
  figures.reference_canvas_3x3 = await idleCpu(reference.page, referenceClient, 10);
  await reference.context.close();
  fs.rmSync(reference.profile, { recursive: true, force: true });
}

console.log(JSON.stringify(figures, null, 2));
server.close();
