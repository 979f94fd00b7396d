// Serving the web build and driving it in headless Chromium, for the browser test and the
// measurements.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// A static server for the site on 127.0.0.1, on a free port.
export async function serve(siteDir) {
  const site = path.resolve(siteDir);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Chromium as the machine has it, headless, on a fresh profile; moreArgs go on its command line.
export async function launch(chromium, executablePath, viewport = { width: 1024, height: 800 }, moreArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorbant-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', ...moreArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    // The page's screenshots and recordings are files it offers: the tests read them.
    executablePath, headless: true, args, viewport, acceptDownloads: true, hasTouch: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  return { context, page, profile };
}

export async function waitFor(page, condition, what, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(40);
  }
}

// The program's state as the headless "state" reports it, with the backend's figures and the
// number of runs started so far.
export function readState(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module._zorbant_state_json || !Module.calledRun) return { screen: 'loading', figures: {} };
    const state = JSON.parse(Module.UTF8ToString(Module._zorbant_state_json()));
    state.figures = JSON.parse(Module.UTF8ToString(Module._zorbant_figures_json()));
    state.runs = Module.zorbantPage.counts.runs;
    return state;
  });
}

// Waits until the canvas shows what the program presented after this moment, so that all the
// program drew before it is on the canvas.
export async function settled(page) {
  const now = await page.evaluate(() => Module.zorbantPage.counts.presented);
  await waitFor(page, () => page.evaluate((now) => Module.zorbantPage.counts.drawn > now, now),
    'the canvas to catch up');
}

// Waits until the canvas shows everything presented so far.
export function drawnAll(page) {
  return waitFor(page, () => page.evaluate(() => Module.zorbantPage.counts.drawn === Module.zorbantPage.counts.presented),
    'the canvas to show the last present');
}

// The canvas: its backing size, its CSS box and its pixels.
export async function canvasPixels(page) {
  const result = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    const box = canvas.getBoundingClientRect();
    return { backing: { width: canvas.width, height: canvas.height }, css: { width: box.width, height: box.height }, data: btoa(text) };
  });
  return { ...result, rgba: new Uint8Array(Buffer.from(result.data, 'base64')) };
}

// A fingerprint of a region of the screen, in the mode's own pixels (width x height).
export function regionHash(page, region, width, height) {
  return page.evaluate(({ region, width, height }) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (let y = region.y; y < region.y + region.height; ++y) {
      for (let x = region.x; x < region.x + region.width; ++x) {
        const cx = Math.floor(((x + 0.5) * canvas.width) / width);
        const cy = Math.floor(((y + 0.5) * canvas.height) / height);
        const at = (cy * canvas.width + cx) * 4;
        for (let c = 0; c < 3; ++c) hash = Math.imul(hash ^ data[at + c], 16777619) >>> 0;
      }
    }
    return hash;
  }, { region, width, height });
}

// Where the middle of a screen pixel (of a width x height screen) is on the page.
export function screenToPage(page, x, y, width, height) {
  return page.evaluate(({ x, y, width, height }) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { x: box.left + ((x + 0.5) * box.width) / width, y: box.top + ((y + 0.5) * box.height) / height };
  }, { x, y, width, height });
}
