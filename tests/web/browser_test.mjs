// The magazine's web build in headless Chromium: the page served from 127.0.0.1, driven with
// real key presses, clicks and file choices, checked on the canvas's pixels and the program's
// state.
//
//   node browser_test.mjs --site DIR --issue DIR --chromium PATH --shots DIR --work DIR --zorbant PATH
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import zlib from 'node:zlib';
import { execFileSync, spawnSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve, launch, waitFor, readState, canvasPixels, regionHash, screenToPage, settled, drawnAll } from './page_driver.mjs';

const options = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, value, i, all) => (i % 2 ? pairs : [...pairs, [all[i].replace(/^--/, ''), all[i + 1]]]), []));
for (const name of ['site', 'issue', 'chromium', 'shots', 'work', 'zorbant']) {
  if (!options[name]) throw new Error(`--${name} is missing`);
}
fs.mkdirSync(options.shots, { recursive: true });

// The demo issue's files: their names below the issue, with '/'.
function demoFiles(dir = options.issue, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory()
      ? demoFiles(path.join(dir, entry.name), prefix + entry.name + '/')
      : [[prefix + entry.name, path.join(dir, entry.name)]]);
}

// A copy of the demo issue as an issue of one's own: every name in upper case, as issues copied
// off DOS disks have them, and the first two menu pictures swapped so that page 1 shows page 2's.
function makeOwnIssue(into) {
  for (const [name, source] of demoFiles()) {
    let target = name.toUpperCase();
    if (target === 'PICS/SEITE1.S13') target = 'PICS/SEITE2.S13';
    else if (target === 'PICS/SEITE2.S13') target = 'PICS/SEITE1.S13';
    const file = path.join(into, 'MEINHEFT', target);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.copyFileSync(source, file);
  }
  return path.join(into, 'MEINHEFT');
}

// The demo issue as a zip file, its files deflated, inside a folder of the archive.
function makeZip(file) {
  const locals = [];
  const central = [];
  let offset = 0;
  for (const [name, source] of demoFiles()) {
    const data = fs.readFileSync(source);
    const packed = zlib.deflateRawSync(data);
    const fileName = Buffer.from('heft/' + name);
    const header = Buffer.alloc(30);
    header.writeUInt32LE(0x04034b50, 0);
    header.writeUInt16LE(20, 4);
    header.writeUInt16LE(8, 8);
    header.writeUInt32LE(zlib.crc32 ? zlib.crc32(data) : 0, 14);
    header.writeUInt32LE(packed.length, 18);
    header.writeUInt32LE(data.length, 22);
    header.writeUInt16LE(fileName.length, 26);
    locals.push(header, fileName, packed);
    const entry = Buffer.alloc(46);
    entry.writeUInt32LE(0x02014b50, 0);
    entry.writeUInt16LE(20, 4);
    entry.writeUInt16LE(20, 6);
    entry.writeUInt16LE(8, 10);
    entry.writeUInt32LE(zlib.crc32 ? zlib.crc32(data) : 0, 16);
    entry.writeUInt32LE(packed.length, 20);
    entry.writeUInt32LE(data.length, 24);
    entry.writeUInt16LE(fileName.length, 28);
    entry.writeUInt32LE(offset, 42);
    central.push(entry, fileName);
    offset += header.length + fileName.length + packed.length;
  }
  const directory = Buffer.concat(central);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(central.length / 2, 8);
  end.writeUInt16LE(central.length / 2, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  fs.writeFileSync(file, Buffer.concat([...locals, directory, end]));
}

// An indexed PNG's size, palette and pixels (whatever its compression and row filters).
function pngImage(bytes) {
  let at = 8;
  let width = 0;
  let height = 0;
  let palette = Buffer.alloc(0);
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.deepEqual([...body.subarray(8, 13)], [8, 3, 0, 0, 0], '8-bit indexed, not interlaced');
    } else if (type === 'PLTE') {
      palette = Buffer.from(body);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const pixels = Buffer.alloc(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? pixels[y * width + x - 1] : 0;
      const up = y > 0 ? pixels[(y - 1) * width + x] : 0;
      const corner = x > 0 && y > 0 ? pixels[(y - 1) * width + x - 1] : 0;
      const p = left + up - corner;
      const nearest = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - corner) ? left
        : Math.abs(p - up) <= Math.abs(p - corner) ? up : corner;
      const predicted = [0, left, up, (left + up) >> 1, nearest][filter];
      pixels[y * width + x] = (raw[y * (width + 1) + 1 + x] + predicted) & 255;
    }
  }
  return { width, height, palette, pixels };
}

// The page area's thumbnail: the page's own picture, the same whatever the titles.
const thumbnail = { x: 105, y: 40, width: 110, height: 111 };

test('the magazine in a browser', async (t) => {
  const server = await serve(options.site);
  const { context, page, profile } = await launch(chromium, options.chromium);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const shot = (name) => page.screenshot({ path: path.join(options.shots, name) });
  const state = () => readState(page);
  // Does what starts a page turn, and waits until the menu shows the page at its end.
  // A run that starts afresh counts its page turns from 0.
  const turnTo = async (pageNumber, action) => {
    const before = await state();
    await action();
    await waitFor(page, async () => {
      const now = await state();
      const fresh = before.time_ms === undefined || now.runs !== before.runs;
      const turns = fresh ? 0 : before.figures.wait_runs;
      return now.screen === 'menu' && now.CurrentPage === pageNumber &&
        now.figures.wait_runs > turns && now.figures.wait_run_count >= 434;
    }, `menu page ${pageNumber} shown`);
    await settled(page);
  };
  let page1;
  let page2;

  try {
    await t.test('the first page appears after its page turn', async () => {
      await turnTo(1, () => page.goto(server.url));
      const pixels = await canvasPixels(page);
      const lit = pixels.rgba.filter((v, i) => i % 4 !== 3 && v > 16).length;
      assert.ok(lit > pixels.rgba.length * 0.3, `only ${lit} lit colour samples`);
      // The screen on a 4:3 box, at whole multiples of 320x200.
      assert.equal(pixels.backing.width % 320, 0);
      assert.equal(pixels.backing.height % 200, 0);
      assert.ok(Math.abs(pixels.css.width * 3 - pixels.css.height * 4) <= 4, JSON.stringify(pixels.css));
      assert.equal(await page.evaluate(() => document.getElementById('screen').classList.contains('no-pointer')), true);
      page1 = await regionHash(page, thumbnail, 320, 200);
      await shot('1-first-page.png');
    });

    await t.test('keys turn the page and open an article', async () => {
      await turnTo(2, () => page.keyboard.press('PageUp'));
      page2 = await regionHash(page, thumbnail, 320, 200);
      assert.notEqual(page2, page1);
      await shot('2-second-page.png');

      await page.keyboard.press('Enter');
      await waitFor(page, async () => (await state()).screen === 'reader', 'the reader');
      const reader = await state();
      assert.equal(reader.mode, '12h');
      const pixels = await canvasPixels(page);
      assert.equal(pixels.backing.width % 640, 0);
      assert.equal(pixels.backing.height % 480, 0);
      // The driver shows its pointer on the reader's screen: the browser's pointer stands in.
      await waitFor(page, () => page.evaluate(() => !document.getElementById('screen').classList.contains('no-pointer')), 'the pointer shown');
      // A held key repeats as the PC's keyboard did, whatever the browser's own repeat: after
      // 500 ms, then 10.9 a second, the press and 11 repeats in 1.5 s.
      await page.keyboard.down('ArrowDown');
      await page.waitForTimeout(1500);
      await page.keyboard.up('ArrowDown');
      await page.waitForTimeout(300);
      const held = (await state()).BottomLine - reader.BottomLine;
      assert.ok(held >= 10 && held <= 14, `Down held for 1.5 s scrolled ${held} lines; the PC's typematic gives 12`);
      await page.keyboard.press('PageDown');
      await waitFor(page, async () => (await state()).BottomLine > reader.BottomLine, 'a page further down');
      await shot('3-article.png');

      await turnTo(2, () => page.keyboard.press('Escape'));
      assert.equal((await state()).mode, '13h');
      await turnTo(1, () => page.keyboard.press('PageDown'));
    });

    await t.test('a click opens a sub-menu, and so does a tap', async () => {
      // "Kurz notiert", the fourth title of the left column, has a list of its own.
      const at = await screenToPage(page, 50, 95, 320, 200);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.waitForTimeout(60);
      await page.mouse.up();
      await waitFor(page, async () => (await state()).screen === 'submenu', 'the sub-menu');
      await page.waitForTimeout(300);
      await shot('4-sub-menu.png');
      await page.keyboard.press('Escape');  // any other key than the selection keys closes it
      await waitFor(page, async () => (await state()).screen === 'menu', 'the menu again');
      // A tap presses and releases at once, between two of the program's looks at the mouse.
      await page.touchscreen.tap(at.x, at.y);
      await waitFor(page, async () => (await state()).screen === 'submenu', 'the sub-menu by a tap');
      // The sub-menu waits for the button to come up, then forgets keys typed ahead.
      await waitFor(page, async () => (await state()).mouse.buttons === 0, 'the button up');
      await page.waitForTimeout(100);
      await page.keyboard.press('Escape');
      await waitFor(page, async () => (await state()).screen === 'menu', 'the menu again');
    });

    await t.test('a click lands where the browser shows the pointer, though the reader moved the driver', async () => {
      // In an article the pointer goes to the close button; Esc closes it by key, and Enter opens
      // it again, which puts the driver's pointer in the middle of the screen. A click without
      // a move then still belongs where the browser's pointer is.
      await page.keyboard.press('Enter');
      await waitFor(page, async () => (await state()).screen === 'reader', 'the reader');
      const close = await screenToPage(page, 320, 450, 640, 480);
      await page.mouse.move(close.x, close.y);
      await waitFor(page, async () => (await state()).mouse.y === 450, 'the pointer on the close button');
      await turnTo(1, () => page.keyboard.press('Escape'));
      await page.keyboard.press('Enter');
      await waitFor(page, async () => (await state()).screen === 'reader', 'the reader again');
      await waitFor(page, async () => (await state()).mouse.y === 240, 'the driver in the middle');
      await page.waitForTimeout(300);
      await turnTo(1, async () => {
        await page.mouse.down();
        await page.waitForTimeout(60);
        await page.mouse.up();
      });
    });

    await t.test('the info screen and the brick game run; Start again starts afresh', async () => {
      await page.keyboard.press(' ');
      await waitFor(page, async () => (await state()).screen === 'info', 'the info screen');
      await page.waitForTimeout(1500);
      // A key ends the rolling words, and the menu waits for one more before it comes back.
      await page.keyboard.press('x');
      await waitFor(page, async () => (await state()).screen === 'menu', 'the end of the info screen');
      await turnTo(1, () => page.keyboard.press('x'));

      await turnTo(2, () => page.keyboard.press('PageUp'));
      await turnTo(3, () => page.keyboard.press('PageUp'));
      await page.keyboard.press('Enter');  // "Zorbanoid" has a list: its second item starts the game
      await waitFor(page, async () => (await state()).screen === 'submenu', 'the game sub-menu');
      await page.waitForTimeout(200);
      await page.keyboard.press('ArrowDown');
      await page.waitForTimeout(150);  // the menus act on the last key waiting, one a pass
      await page.keyboard.press('Enter');
      await waitFor(page, async () => (await state()).screen === 'game', 'the game');
      const served = await state();
      assert.equal(served.Lives, 3);
      const at = await screenToPage(page, 160, 150, 320, 200);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.waitForTimeout(60);
      await page.mouse.up();
      await waitFor(page, async () => {
        const now = await state();
        return now.BallX !== served.BallX || now.BallY !== served.BallY;
      }, 'the ball in play');
      await shot('5-game.png');

      await turnTo(1, () => page.click('#restart'));
      assert.equal((await state()).screen, 'menu');
    });

    await t.test('a run recorded on the page replays headless to the same screens', async () => {
      // What a button offers as a file: its name and its bytes.
      const downloaded = async (action) => {
        const [download] = await Promise.all([page.waitForEvent('download'), action()]);
        return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
      };
      const pageShots = [];
      const pageShot = async () => pageShots.push(await downloaded(() => page.click('#screenshot')));
      assert.equal(await page.textContent('#record'), 'Record');
      // A recording replays from power-on: the button starts the issue again.
      await turnTo(1, () => page.click('#record'));
      assert.equal(await page.textContent('#record'), 'Stop recording');
      await pageShot();
      await turnTo(2, () => page.keyboard.press('PageUp'));
      await pageShot();
      await turnTo(1, () => page.keyboard.press('PageDown'));
      const at = await screenToPage(page, 50, 95, 320, 200);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.waitForTimeout(60);
      await page.mouse.up();
      await waitFor(page, async () => (await state()).screen === 'submenu', 'the sub-menu');
      await page.waitForTimeout(300);
      await pageShot();
      await page.keyboard.press('Escape');
      await waitFor(page, async () => (await state()).screen === 'menu', 'the menu again');
      await page.keyboard.press('Enter');
      await waitFor(page, async () => (await state()).screen === 'reader', 'the reader');
      const top = await state();
      await page.keyboard.press('PageDown');
      await waitFor(page, async () => (await state()).BottomLine > top.BottomLine, 'a page further down');
      await page.waitForTimeout(300);
      await pageShot();
      await turnTo(1, () => page.keyboard.press('Escape'));
      await pageShot();
      const recording = await downloaded(() => page.click('#record'));
      assert.equal(await page.textContent('#record'), 'Record');
      assert.equal(recording.name, 'zorbant-recording.txt');
      const text = recording.bytes.toString('utf8');
      assert.match(text, /^version \S+$/m);
      assert.match(text, /^issue [0-9a-f]{64}$/m);
      assert.match(text, /^key PgUp$/m);
      assert.match(text, /^press left$/m);
      assert.deepEqual(pageShots.map((shot) => shot.name), [1, 2, 3, 4, 5].map((n) => `zorbant-${n}.png`));
      assert.deepEqual(text.match(/^shot .*$/gm), pageShots.map((shot) => `shot ${shot.name}`));
      assert.match(text, /\nclose\n$/);

      // The desktop program replays it on the same issue, without --force, writing each shot.
      const replayed = path.join(options.work, 'replay');
      fs.rmSync(replayed, { recursive: true, force: true });
      fs.mkdirSync(replayed);
      const file = path.join(options.work, recording.name);
      fs.writeFileSync(file, recording.bytes);
      const run = spawnSync(options.zorbant, ['--headless', '--script', file, '--shots', replayed, options.issue],
        { encoding: 'utf8', timeout: 120000 });
      assert.equal(run.status, 255, `the replay: ${run.stderr}`);
      for (const shot of pageShots) {
        fs.writeFileSync(path.join(options.shots, 'recorded-' + shot.name), shot.bytes);
        const expected = pngImage(shot.bytes);
        const actual = pngImage(fs.readFileSync(path.join(replayed, shot.name)));
        assert.deepEqual([actual.width, actual.height], [expected.width, expected.height], shot.name);
        assert.ok(actual.palette.equals(expected.palette), `${shot.name}: the palette differs`);
        let differing = 0;
        for (let i = 0; i < expected.pixels.length; ++i) differing += actual.pixels[i] !== expected.pixels[i];
        assert.equal(differing, 0, `${shot.name}: ${differing} pixels differ from the replay's`);
      }

      // A recorded run that ends by itself ends its recording and offers it; its replay ends
      // the same way, with the same text on the console.
      await turnTo(1, () => page.click('#record'));
      const ended = await downloaded(() => page.keyboard.press('Escape'));
      await waitFor(page, () => page.evaluate(() => document.body.dataset.state === 'ended'), 'the end');
      assert.equal(await page.textContent('#record'), 'Record');
      assert.doesNotMatch(ended.bytes.toString('utf8'), /^close$/m);
      fs.writeFileSync(file, ended.bytes);
      const exit = spawnSync(options.zorbant, ['--headless', '--script', file, '--shots', replayed, options.issue],
        { encoding: 'utf8', timeout: 120000 });
      assert.equal(exit.status, 0, `the replay: ${exit.stderr}`);
      assert.equal(exit.stdout, await page.evaluate(() => document.getElementById('exit-text').textContent));
      await turnTo(1, () => page.click('#restart'));
    });

    await t.test('Esc ends the program with the exit text on the page', async () => {
      await page.keyboard.press('Escape');
      await waitFor(page, () => page.evaluate(() => document.body.dataset.state === 'ended'), 'the end');
      const text = await page.evaluate(() => document.getElementById('exit-text').textContent);
      assert.match(text, /^Es wäre wohl angebracht, noch etwas mehr Speicher freizuschaufeln,\n/);
      assert.match(text, /\nEs wurden noch 400000 Byte freier HEAP gefunden\.\nBenötigt werden 526720 Bytes mehr\.\n$/);
      assert.equal((await state()).mode, '03h');
      // The text screen as the machine draws it: light grey on black, 720x400.
      await drawnAll(page);
      const pixels = await canvasPixels(page);
      assert.equal(pixels.backing.width % 720, 0);
      assert.equal(pixels.backing.height % 400, 0);
      let grey = 0;
      let other = 0;
      for (let i = 0; i < pixels.rgba.length; i += 4) {
        const [r, g, b] = pixels.rgba.subarray(i, i + 3);
        if (r === 170 && g === 170 && b === 170) ++grey;
        else if (r || g || b) ++other;
      }
      assert.ok(grey > 1000, `${grey} grey pixels`);
      assert.equal(other, 0);
      assert.match(await page.textContent('#status'), /has ended/);
      await shot('6-exit-text.png');
    });

    await t.test('an issue folder of ones own runs, and a folder without one is refused', async () => {
      const empty = fs.mkdtempSync(path.join(os.tmpdir(), 'zorbant-empty-'));
      fs.writeFileSync(path.join(empty, 'notes.txt'), 'no issue here');
      await page.setInputFiles('#folder-input', empty);
      await waitFor(page, () => page.evaluate(() => document.getElementById('status').classList.contains('error')), 'the refusal');
      assert.match(await page.textContent('#status'), /No issue in the chosen folder: choose the folder that holds pics\/layout0\.s13\./);
      fs.rmSync(empty, { recursive: true, force: true });

      const own = makeOwnIssue(fs.mkdtempSync(path.join(os.tmpdir(), 'zorbant-own-')));
      await turnTo(1, () => page.setInputFiles('#folder-input', own));
      assert.equal(await page.textContent('#status'), 'Your issue');
      // Its page 1 shows what the demo issue shows on page 2.
      assert.equal(await regionHash(page, thumbnail, 320, 200), page2);
      await shot('7-own-issue.png');
      fs.rmSync(path.dirname(own), { recursive: true, force: true });
    });

    await t.test('an issue without a table of contents does not start, and the page says why', async () => {
      const own = makeOwnIssue(fs.mkdtempSync(path.join(os.tmpdir(), 'zorbant-bare-')));
      fs.rmSync(path.join(own, 'CATALOG.TXT'));
      await page.setInputFiles('#folder-input', own);
      await waitFor(page, () => page.evaluate(() => document.body.dataset.state === 'ended'), 'the end');
      assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '2');
      assert.match(await page.textContent('#exit-text'),
        /^zorbant: no catalogue for the issue in \/issues\/\d+: give one with --catalogue FILE, put catalog\.txt into the issue directory, or keep the magazine's program file \(\*\.EXE\) there\n$/);
      fs.rmSync(path.dirname(own), { recursive: true, force: true });
    });

    await t.test('a zip file of an issue runs, and the run before it ends at once', async () => {
      const zip = path.join(options.work, 'issue.zip');
      makeZip(zip);
      await turnTo(1, () => page.setInputFiles('#zip-input', zip));
      assert.equal(await regionHash(page, thumbnail, 320, 200), page1);
    });

    await t.test("a floppy's disk image of an issue runs, read by the program's own reader", async (st) => {
      const image = path.join(options.work, 'issue.img');
      try {
        fs.rmSync(image, { force: true });
        // The demo issue is a little larger than a 1.44 MB floppy: a 2.88 MB one holds it.
        execFileSync('mkfs.fat', ['-C', image, '2880'], { stdio: 'ignore' });
        const top = fs.readdirSync(options.issue).map((name) => path.join(options.issue, name));
        execFileSync('mcopy', ['-s', '-i', image, ...top, '::/'], { stdio: 'ignore' });
      } catch {
        st.skip('mkfs.fat (dosfstools) or mcopy (mtools) is missing');
        return;
      }
      await turnTo(1, () => page.setInputFiles('#zip-input', image));
      assert.equal(await regionHash(page, thumbnail, 320, 200), page1);
    });

    await t.test('Ctrl+Pause breaks the program off', async () => {
      await page.keyboard.press('Control+Pause');
      await waitFor(page, () => page.evaluate(() => document.body.dataset.state === 'ended'), 'the end');
      assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '255');
      assert.equal(await page.evaluate(() => document.getElementById('exit-text').textContent), '');
    });

    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    server.close();
  }
});

// A recording names its issue by a SHA-256 from the browser's Web Crypto, which only secure pages
// have. The page served under a name that is not the machine's own (the browser maps it to
// 127.0.0.1 all the same) is not one: its record button is off, says why, and starts nothing.
test('the record button on a page that is not secure', async () => {
  const server = await serve(options.site);
  const { port } = new URL(server.url);
  const { context, page, profile } = await launch(chromium, options.chromium, undefined,
    ['--host-resolver-rules=MAP zorbant.test 127.0.0.1']);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  try {
    await page.goto(`http://zorbant.test:${port}/`);
    assert.equal(await page.evaluate(() => window.isSecureContext), false);
    const needs = 'Recording needs a secure page: https, localhost or a file.';
    assert.equal(await page.getAttribute('#record', 'aria-disabled'), 'true');
    assert.equal(await page.getAttribute('#record', 'title'), needs);
    await waitFor(page, async () => (await readState(page)).screen === 'menu', 'the menu');
    let downloads = 0;
    page.on('download', () => ++downloads);
    // Marked off, not disabled, so that a click says why: playwright will not click it unforced.
    await page.click('#record', { force: true });
    assert.equal(await page.textContent('#status'), needs);
    assert.equal(await page.textContent('#record'), 'Record');
    await page.waitForTimeout(500);
    assert.equal((await readState(page)).runs, 1, 'the click started the issue again');
    assert.equal(downloads, 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    server.close();
  }
});
