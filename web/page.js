// The page around the magazine: the canvas fitted to the window, the buttons, and issues of the
// reader's own read into the program's file system. The program (zorbant.js) does the rest.
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const exitText = document.getElementById('exit-text');
  const context = canvas.getContext('2d', { alpha: false });
  // The screen at its own size; the canvas shows it scaled by whole pixels.
  const screen = document.createElement('canvas');
  const screenContext = screen.getContext('2d', { alpha: false });
  screen.width = 320;
  screen.height = 200;
  let currentIssue = '/demo';
  let nextIssue = 0;
  const { language, words } = window.zorbantWords;

  // The page's own words in the browser's language (words.js).
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = words[element.dataset.text];
  }
  for (const element of document.querySelectorAll('[data-title]')) {
    element.title = words[element.dataset.title];
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', words[element.dataset.label]);
  }

  // A site exported with the program (zorbant-kit export --with-program) runs it on its own
  // issue, which its loader puts at /demo: the page then names that issue and leads back.
  function site() {
    return window.Module && window.Module.zorbantSite;
  }
  function showSite() {
    const about = site();
    if (!about) return;
    const back = document.getElementById('back');
    back.href = about.back;
    back.hidden = false;
    document.getElementById('name').textContent = about.name;
    document.title = about.name;
    const demo = document.getElementById('demo');
    demo.textContent = words.thisIssue;
    demo.title = words.thisIssueTitle;
  }

  function say(text, isError) {
    status.textContent = text;
    status.classList.toggle('error', !!isError);
  }

  // The screen filled a 4:3 monitor whatever its mode; fit that into the stage, then scale the
  // screen up by the largest whole factors (each axis on its own) that the fitted size holds in
  // device pixels. The browser takes it the rest of the way, pixelated.
  function layout() {
    const area = stage.getBoundingClientRect();
    let width = area.width;
    let height = (width * 3) / 4;
    if (height > area.height) {
      height = area.height;
      width = (height * 4) / 3;
    }
    width = Math.max(1, Math.floor(width));
    height = Math.max(1, Math.floor(height));
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    const ratio = window.devicePixelRatio || 1;
    const across = Math.max(1, Math.floor((width * ratio) / screen.width));
    const down = Math.max(1, Math.floor((height * ratio) / screen.height));
    if (canvas.width !== screen.width * across || canvas.height !== screen.height * down) {
      canvas.width = screen.width * across;
      canvas.height = screen.height * down;
    }
    draw();
  }

  // Copies a rectangle of the screen (all of it by default) onto the canvas, whole pixels
  // becoming whole blocks of the canvas's pixels.
  function draw(x = 0, y = 0, width = screen.width, height = screen.height) {
    const across = canvas.width / screen.width;
    const down = canvas.height / screen.height;
    context.imageSmoothingEnabled = false;
    context.drawImage(screen, x, y, width, height, x * across, y * down, width * across, height * down);
  }

  // The pixels of a present as an ImageData, which shares the program's memory. The menus hand
  // over the same rectangle from the same place every frame: it is made once for them (again
  // when the program's memory grows, which puts the bytes in a new buffer).
  let image = null;
  function imageOver(bytes, width, height) {
    if (!image || image.data.buffer !== bytes.buffer || image.data.byteOffset !== bytes.byteOffset ||
        image.width !== width || image.height !== height) {
      image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), width, height);
    }
    return image;
  }

  // The program hands over the screen at the end of each retrace that changed it, the part that
  // changed; it wakes with the browser's frames, so this is about once a frame.
  function present(bytes, x, y, width, height, screenWidth, screenHeight) {
    const resized = screen.width !== screenWidth || screen.height !== screenHeight;
    if (resized) {
      screen.width = screenWidth;
      screen.height = screenHeight;
    }
    screenContext.putImageData(imageOver(bytes, width, height), x, y);
    frames.push(performance.now());
    if (frames.length > 4096) frames.splice(0, 2048);
    if (resized) layout();
    else draw(x, y, width, height);
    counts.drawn = ++counts.presented;
  }

  // The times of the latest presents, for measuring the pacing; presents so far, how many of
  // them the canvas shows, and the runs started.
  const frames = [];
  const counts = { presented: 0, drawn: 0, runs: 0 };

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => say(words.noFullscreen, true));
  }

  function endMessage(code) {
    if (code === 0) return words.ended;
    if (code === 255) return words.stopped;
    if (code === 203) return words.noHeap;
    return words.exitCode(code);
  }

  // Deletes a directory of the program's file system with everything in it.
  function removeTree(path) {
    const FS = Module.FS;
    if (!FS.isDir(FS.stat(path).mode)) {
      FS.unlink(path);  // a disk image
      return;
    }
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const child = path + '/' + name;
      if (FS.isDir(FS.stat(child).mode)) removeTree(child);
      else FS.unlink(child);
    }
    FS.rmdir(path);
  }

  function start(dir) {
    if (!Module.calledRun) {
      say(words.stillLoading, true);
      return;
    }
    say(words.starting);
    const size = Module.lengthBytesUTF8(dir) + 1;
    const text = Module._malloc(size);
    Module.stringToUTF8(dir, text, size);
    Module._zorbant_open_issue(text);
    Module._free(text);
  }

  // files: [{path: 'folder/pics/LAYOUT0.S13', read: async () => Uint8Array}]. The issue is the
  // folder that holds pics/layout0.s13 (in any case), wherever it lies in what was chosen.
  async function openIssue(files, where) {
    if (!Module.calledRun) {
      say(words.stillLoading, true);
      return;
    }
    let root = null;
    for (const file of files) {
      const path = file.path.replace(/\\/g, '/').replace(/^\/+/, '');
      const match = /^(.*?)pics\/layout0\.s13$/i.exec(path);
      if (match && (root === null || match[1].length < root.length)) root = match[1];
    }
    if (root === null) {
      say(words.noIssue(where), true);
      return;
    }
    say(words.reading(where));
    const FS = Module.FS;
    const dir = '/issues/' + nextIssue++;
    try {
      for (const file of files) {
        const path = file.path.replace(/\\/g, '/').replace(/^\/+/, '');
        if (!path.startsWith(root) || path.endsWith('/')) continue;
        const target = dir + '/' + path.slice(root.length);
        FS.mkdirTree(target.slice(0, target.lastIndexOf('/')));
        FS.writeFile(target, await file.read());
      }
    } catch (error) {
      if (FS.analyzePath(dir).exists) removeTree(dir);
      say(words.cannotRead(where, error.message), true);
      return;
    }
    start(dir);
  }

  function chosenFiles(list) {
    return Array.from(list, (file) => ({
      path: file.webkitRelativePath || file.name,
      read: async () => new Uint8Array(await file.arrayBuffer()),
    }));
  }

  // A dropped folder, read through the entries API.
  async function entryFiles(entry, out) {
    if (entry.isFile) {
      out.push({
        path: entry.fullPath,
        read: () =>
          new Promise((resolve, reject) =>
            entry.file(async (file) => resolve(new Uint8Array(await file.arrayBuffer())), reject)),
      });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (batch.length === 0) break;
        for (const child of batch) await entryFiles(child, out);
      }
    }
    return out;
  }

  // The files of a zip archive: stored or deflated entries, found through the central directory.
  async function zipFiles(blob) {
    const bytes = new Uint8Array(await blob.arrayBuffer());
    const view = new DataView(bytes.buffer);
    let end = bytes.length - 22;
    while (end >= 0 && view.getUint32(end, true) !== 0x06054b50) --end;
    if (end < 0) throw new Error(words.notZip);
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const files = [];
    for (let i = 0; i < count; ++i) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) {
        throw new Error(words.damagedZip);
      }
      const method = view.getUint16(at + 10, true);
      const packed = view.getUint32(at + 20, true);
      const nameLength = view.getUint16(at + 28, true);
      const extraLength = view.getUint16(at + 30, true);
      const commentLength = view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const path = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + extraLength + commentLength;
      if (method !== 0 && method !== 8) throw new Error(words.unknownPacking(path));
      files.push({
        path,
        read: async () => {
          const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
          const raw = bytes.subarray(data, data + packed);
          if (method === 0) return raw.slice();
          const stream = new Blob([raw]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
          return new Uint8Array(await new Response(stream).arrayBuffer());
        },
      });
    }
    return files;
  }

  // A floppy's disk image (.img, .ima, .vfd): the program reads it itself, as on the desktop.
  const diskImage = /\.(img|ima|vfd|dsk|flp)$/i;
  async function openImage(file) {
    if (!Module.calledRun) {
      say(words.stillLoading, true);
      return;
    }
    say(words.reading(file.name));
    const FS = Module.FS;
    const image = '/issues/' + nextIssue++ + '.img';
    try {
      FS.mkdirTree('/issues');
      FS.writeFile(image, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      say(words.cannotRead(file.name, error.message), true);
      return;
    }
    start(image);
  }

  async function openZip(file) {
    if (diskImage.test(file.name)) return openImage(file);
    try {
      await openIssue(await zipFiles(file), file.name);
    } catch (error) {
      say(words.cannotReadZip(file.name, error.message), true);
    }
  }

  // Offers bytes as a file to save.
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A recording replays from power-on only: the button starts the issue again and records
  // from there. It ends when pressed again or when the run ends (the program's own end, or
  // another start); the program then hands over the text (recorded).
  const recordButton = document.getElementById('record');
  let recording = false;
  // The recording names its issue by a SHA-256 from the browser's Web Crypto, which only secure
  // pages have (https, localhost, a file): elsewhere the button is off and says why.
  const canRecord = !!(window.crypto && window.crypto.subtle);
  if (!canRecord) {
    recordButton.setAttribute('aria-disabled', 'true');
    recordButton.title = words.recordNeedsSecurePage;
  }
  function showRecording(on) {
    recording = on;
    recordButton.textContent = on ? words.stopRecording : words.record;
    recordButton.title = on ? words.stopRecordingTitle : words.recordTitle;
    recordButton.classList.toggle('recording', on);
  }

  function button(id, action) {
    document.getElementById(id).addEventListener('click', (event) => {
      event.currentTarget.blur();  // keys go to the magazine, not to the button
      action();
    });
  }

  const folderInput = document.getElementById('folder-input');
  const zipInput = document.getElementById('zip-input');
  button('open-folder', () => folderInput.click());
  button('open-zip', () => zipInput.click());
  button('demo', () => start('/demo'));
  button('restart', () => start(currentIssue));
  button('fullscreen', toggleFullscreen);
  button('screenshot', () => {
    if (!Module.calledRun) return;
    const length = Module._malloc(4);
    const png = Module._zorbant_screenshot_png(length);
    const size = Module.HEAPU32[length >> 2];
    Module._free(length);
    const name = Module.UTF8ToString(Module._zorbant_shot_name());
    download(new Blob([Module.HEAPU8.slice(png, png + size)], { type: 'image/png' }), name);
  });
  button('record', () => {
    if (!canRecord) {
      say(words.recordNeedsSecurePage, true);
    } else if (!Module.calledRun) {
      say(words.stillLoading, true);
    } else if (recording) {
      Module._zorbant_record_stop();
    } else {
      Module._zorbant_record_next();
      showRecording(true);
      start(currentIssue);
    }
  });
  folderInput.addEventListener('change', () => {
    if (folderInput.files.length) openIssue(chosenFiles(folderInput.files), words.chosenFolder);
    folderInput.value = '';
  });
  zipInput.addEventListener('change', () => {
    if (zipInput.files.length) openZip(zipInput.files[0]);
    zipInput.value = '';
  });

  stage.addEventListener('dragover', (event) => {
    event.preventDefault();
    stage.classList.add('dropping');
  });
  stage.addEventListener('dragleave', () => stage.classList.remove('dropping'));
  stage.addEventListener('drop', async (event) => {
    event.preventDefault();
    stage.classList.remove('dropping');
    const items = Array.from(event.dataTransfer.items || []);
    const entries = items.map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
    const dropped = Array.from(event.dataTransfer.files || []);
    if (entries.length === 1 && entries[0].isFile && (/\.zip$/i.test(entries[0].name) || diskImage.test(entries[0].name))) {
      openZip(dropped[0]);
      return;
    }
    const files = [];
    for (const entry of entries) await entryFiles(entry, files);
    openIssue(files, words.droppedFolder);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // The stage changes size with the window and when the bar above it wraps (its words differ
  // in length from language to language, and a site's issue adds a link and a name).
  new ResizeObserver(layout).observe(stage);

  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => text && say(text),
    zorbantPage: {
      canvas,
      present,
      frames,
      counts,
      showPointer: (shown) => canvas.classList.toggle('no-pointer', !shown),
      toggleFullscreen,
      started: (dir) => {
        if (dir !== currentIssue && currentIssue.startsWith('/issues/')) removeTree(currentIssue);
        currentIssue = dir;
        ++counts.runs;
        exitText.textContent = '';
        document.body.dataset.state = 'running';
        showSite();
        // In a site the bar names the issue already.
        say(dir !== '/demo' ? words.ownRunning : site() ? '' : words.demoRunning);
        canvas.focus();
      },
      recorded: (text) => {
        showRecording(false);
        download(new Blob([text], { type: 'text/plain' }), 'zorbant-recording.txt');
      },
      ended: (code, text) => {
        exitText.textContent = text;
        document.body.dataset.state = 'ended';
        document.body.dataset.exitCode = code;
        say(endMessage(code));
      },
    },
  };
  layout();
})();
