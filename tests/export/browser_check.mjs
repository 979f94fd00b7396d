// Opens an exported issue's web site in headless Chromium, as a reader would, and checks it:
// every link and picture resolves, the text is text, the pictures load, the original look
// draws in the issue's own font and fits a phone's width, the search finds what a reader types
// and leads to the line, issue.json holds the right checksums. Writes screenshots of the
// contents, an article in both views (on a desktop and on a phone) and a search to SHOTS. ISSUE
// is the issue's directory: its reader font must be drawn pixel for pixel and its files must
// have the checksums issue.json gives. Usage:
//   node browser_check.mjs SITE SHOTS ARTICLE ISSUE
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL, fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const [site, shots, article, issue] = process.argv.slice(2);
if (!site || !shots || !article || !issue) {
  console.error("usage: node browser_check.mjs SITE SHOTS ARTICLE ISSUE");
  process.exit(2);
}

function findOnPath(name) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  return null;
}

const executablePath = findOnPath("chromium");
if (!executablePath) {
  console.error("chromium is not on PATH; install the Debian package chromium");
  process.exit(1);
}
const root = typeof process.getuid === "function" && process.getuid() === 0;
const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"];
if (root) args.push("--no-sandbox");

const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
  } else {
    failures.push(what);
    console.error("FAILED: " + what);
  }
}

const siteRoot = path.resolve(site);
const siteUrl = (relative) => pathToFileURL(path.join(siteRoot, relative)).href;

const browser = await chromium.launch({ executablePath, args, chromiumSandbox: !root });
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  const consoleErrors = [];
  page.on("console", (message) => {
    if (message.type() === "error") consoleErrors.push(page.url() + ": " + message.text());
  });
  page.on("pageerror", (error) => consoleErrors.push(page.url() + ": " + error.message));

  // Every page reachable from the contents, each visited once; the ids of each page are kept
  // so that links to a part of a page can be checked too.
  const ids = new Map();
  const links = [];
  const queue = [siteUrl("index.html")];
  const seen = new Set(queue);
  while (queue.length) {
    const url = queue.shift();
    const response = await page.goto(url);
    check(response === null || response.ok(), "page loads: " + url);
    const found = await page.evaluate(() => ({
      ids: [...document.querySelectorAll("[id]")].map((e) => e.id),
      refs: [
        ...[...document.querySelectorAll("a[href]")].map((a) => a.href),
        ...[...document.querySelectorAll("img[src], script[src]")].map((e) => e.src),
        ...[...document.querySelectorAll("link[href]")].map((e) => e.href),
      ],
      images: [...document.querySelectorAll("img")].map((img) => ({
        src: img.src, loaded: img.complete && img.naturalWidth > 0, alt: img.getAttribute("alt"),
      })),
      lang: document.documentElement.lang,
      otherLangs: [...document.querySelectorAll("[lang]")].map((e) => e.lang).filter((l) => l !== "de"),
      landmarks: ["header", "nav", "main"].filter((tag) => document.querySelector(tag)),
      h1: document.querySelectorAll("h1").length,
    }));
    ids.set(url, new Set(found.ids));
    check(found.lang === "de", "lang=de on " + url);
    check(found.otherLangs.length === 0, "no element in another language on " + url);
    check(found.landmarks.length === 3, "header, nav and main on " + url);
    check(found.h1 === 1, "one h1 on " + url);
    for (const image of found.images) {
      check(image.loaded, "picture loads: " + image.src + " on " + url);
      check(typeof image.alt === "string" && image.alt.length > 0, "alt text: " + image.src);
    }
    for (const ref of found.refs) {
      links.push({ from: url, to: ref });
      const target = new URL(ref);
      target.hash = "";
      // The program's page (program/) is the magazine's own, checked by program_check.mjs.
      const program = target.href.startsWith(siteUrl("program/"));
      if (target.protocol === "file:" && target.href.endsWith(".html") && !program &&
          !seen.has(target.href)) {
        seen.add(target.href);
        queue.push(target.href);
      }
    }
  }
  for (const { from, to } of links) {
    const target = new URL(to);
    check(target.protocol === "file:", "link stays inside the site: " + to + " on " + from);
    if (target.protocol !== "file:") continue;
    const file = fileURLToPath(target);
    check(file.startsWith(siteRoot + path.sep), "link stays inside the site: " + to);
    check(fs.existsSync(file), "link resolves: " + to + " on " + from);
    if (target.hash) {
      const page_ids = ids.get(target.href.replace(/#.*$/, ""));
      check(page_ids && page_ids.has(decodeURIComponent(target.hash.slice(1))),
            "link's part exists: " + to + " on " + from);
    }
  }
  check(seen.size > 1, "the contents link to articles");

  // The contents page, as a reader first sees it.
  await page.goto(siteUrl("index.html"));
  await page.screenshot({ path: path.join(shots, "contents.png"), fullPage: true });

  // An article: its German text is text that can be selected, in both views.
  await page.goto(siteUrl("articles/" + article + ".html"));
  const selected = await page.evaluate(() => {
    const text = document.querySelector(".article-body");
    const range = document.createRange();
    range.selectNodeContents(text);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    const chosen = selection.toString();
    selection.removeAllRanges();
    return chosen;
  });
  check(/[äöüß]/.test(selected) && selected.length > 1000,
        "the article's text selects as German text (" + selected.length + " characters)");
  await page.screenshot({ path: path.join(shots, "article-modern.png") });
  const modernFont = await page.evaluate(
    () => getComputedStyle(document.querySelector(".text")).fontFamily);

  await page.click("label:has(#view-original)");
  await page.evaluate(() => document.fonts.ready);
  const original = await page.evaluate(() => {
    const text = document.querySelector(".text");
    const line = text.querySelector(".l");
    const probe = document.createElement("span");
    probe.textContent = "x".repeat(52);
    line.appendChild(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    return {
      font: getComputedStyle(text).fontFamily,
      loaded: [...document.fonts].some((f) => f.family.includes("Zorbant") && f.status === "loaded"),
      width,
      lineHeight: getComputedStyle(line).lineHeight,
    };
  });
  check(original.font.includes("Zorbant Reader") && !modernFont.includes("Zorbant Reader"),
        "the views differ in font: " + modernFont + " / " + original.font);
  check(original.loaded, "the reader font loads");
  check(original.width === 52 * 16, "52 columns of 16 pixels in the original look: " + original.width);
  check(original.lineHeight === "30px", "the reader's line pitch, twice: " + original.lineHeight);
  await page.screenshot({ path: path.join(shots, "article-original.png") });

  // The web font draws each glyph of the issue's font exactly: at 12 px every ink pixel is
  // white and every other one black.
  const glyphs = [...fs.readFileSync(path.join(issue, "data", "uview1.fnt"))];
  const codes = { A: 65, "ä": 132, "ß": 225, "─": 196, "═": 205, "█": 219, "@": 64, "g": 103 };
  const drawn = await page.evaluate((characters) => {
    const canvas = document.createElement("canvas");
    canvas.width = 8 * characters.length;
    canvas.height = 12;
    const context = canvas.getContext("2d");
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = "#fff";
    context.font = '12px "Zorbant Reader"';
    context.textBaseline = "alphabetic";
    characters.forEach((c, i) => context.fillText(c, 8 * i, 10));
    return [...context.getImageData(0, 0, canvas.width, canvas.height).data];
  }, Object.keys(codes));
  Object.entries(codes).forEach(([character, code], i) => {
    let wrong = 0;
    for (let y = 0; y < 12; y++) {
      for (let x = 0; x < 8; x++) {
        const ink = (glyphs[12 * code + y] >> (7 - x)) & 1;
        const red = drawn[4 * (y * 8 * Object.keys(codes).length + 8 * i + x)];
        if ((ink ? 255 : 0) !== red) wrong++;
      }
    }
    check(wrong === 0, `glyph ${character} drawn as in the font (${wrong} pixels differ)`);
  });

  // The choice stays on the next article (the optional script) and the text still reflows
  // in the modern view on a narrow screen.
  await page.click("a[rel=next]");
  check(await page.isChecked("#view-original"), "the original look stays chosen on the next article");
  await page.click("label:has(#view-modern)");
  await page.setViewportSize({ width: 360, height: 800 });
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  check(overflow <= 0, "the modern view reflows on a narrow screen (overflow " + overflow + " px)");

  // The original look on a phone: the 52 columns scaled to fit, nothing scrolls sideways.
  await page.goto(siteUrl("articles/" + article + ".html"));
  for (const view of ["modern", "original"]) {
    await page.click("label:has(#view-" + view + ")");
    await page.evaluate(() => document.fonts.ready);
    const fit = await page.evaluate(() => {
      const text = document.querySelector(".text");
      return {
        page: document.documentElement.scrollWidth - window.innerWidth,
        box: text.scrollWidth - text.clientWidth,
        right: Math.max(...[...document.querySelectorAll(".l")].map((l) => l.getBoundingClientRect().right)),
        width: window.innerWidth,
      };
    });
    check(fit.page <= 0 && fit.box <= 0 && fit.right <= fit.width,
          `the ${view} view fits 360 px: page ${fit.page}, box ${fit.box}, lines end at ${fit.right}`);
    await page.screenshot({ path: path.join(shots, `article-${view}-phone.png`) });
  }
  await page.goto(siteUrl("index.html"));
  await page.screenshot({ path: path.join(shots, "contents-phone.png") });
  await page.setViewportSize({ width: 1280, height: 900 });

  // The search, from file:// with no server: what a reader types finds the lines, with umlauts
  // and ß as the reader may spell them, and each result leads to its line.
  const index = JSON.parse(fs.readFileSync(path.join(siteRoot, "search-index.js"), "utf8")
    .replace(/^[^]*?window\.zorbantSearchIndex = /, "").replace(/;\s*$/, ""));
  const fold = (text) => text.toLowerCase().replace(/ß/g, "ss").normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "");
  const indexed = (word) => index.some((a) => a.lines.some((line) => fold(line).includes(word)));
  const searches = [
    { query: "Grüße", spelled: "grüße" }, { query: "GRUESSE", spelled: "grüße" },
    { query: "spass", spelled: "spaß" }, { query: "grafikkarte", spelled: "grafikkarte" },
  ];
  for (const { query, spelled } of searches) {
    await page.goto(siteUrl("search.html") + "?q=" + encodeURIComponent(query));
    const result = await page.evaluate(() => ({
      summary: document.getElementById("summary").textContent,
      links: [...document.querySelectorAll("#results ul a")].map((a) => a.href),
      marks: [...document.querySelectorAll("#results mark")].map((m) => m.textContent),
    }));
    check(result.links.length > 0, `search "${query}" finds lines: ${result.summary}`);
    check(result.marks.length > 0 && result.marks.every((m) => {
      const f = fold(m).replace(/ue/g, "u");
      return f === fold(spelled).replace(/ue/g, "u");
    }), `search "${query}" marks what it found: ${result.marks.slice(0, 5).join(", ")}`);
    check(/^\d+ Zeilen? in \d+ Artikeln?/.test(result.summary) && indexed(fold(spelled)),
          `search "${query}" says how much it found: ${result.summary}`);
    for (const link of result.links.slice(0, 3)) {
      await page.goto(link);
      const target = await page.evaluate(() => {
        const line = document.querySelector(":target");
        if (!line) return null;
        const box = line.getBoundingClientRect();
        return { text: line.textContent, visible: box.top >= 0 && box.bottom <= window.innerHeight };
      });
      check(target && fold(target.text).replace(/ue/g, "u").includes(fold(spelled).replace(/ue/g, "u")),
            `result ${link} leads to a line with "${spelled}": ${target && target.text}`);
      check(target && target.visible, `result ${link} shows its line`);
    }
  }
  await page.goto(siteUrl("search.html") + "?q=" + encodeURIComponent("Grüße"));
  await page.screenshot({ path: path.join(shots, "search.png") });
  await page.fill("#q", "xylophonkonzert");
  await page.waitForFunction(() => /Nichts gefunden/.test(document.getElementById("summary").textContent));
  check(true, "a search without hits says so");
  // The contents page's form leads to the search.
  await page.goto(siteUrl("index.html"));
  await page.fill("#q", "Gewinnspiel");
  await page.click("form.search button");
  await page.waitForURL(/search\.html\?q=Gewinnspiel/);
  check((await page.locator("#results > li").count()) > 0, "the contents page's search form searches");

  // issue.json: the catalogue's articles are the pages of the site, and every source file
  // has the checksum that node's own SHA-256 gives.
  const json = JSON.parse(fs.readFileSync(path.join(siteRoot, "issue.json"), "utf8"));
  const html = json.articles.map((a) => siteUrl(a.html));
  check(html.every((url) => seen.has(url)), "every article of issue.json is a page of the site");
  check(json.sources.length > 100, "issue.json lists the source files: " + json.sources.length);
  for (const source of json.sources) {
    const digest = crypto.createHash("sha256").update(fs.readFileSync(path.join(issue, source.file)))
      .digest("hex");
    check(digest === source.sha256, "checksum of " + source.file);
  }
  check(json.problems.length === 0, "no problems in the demo issue: " + json.problems.join("; "));

  check(consoleErrors.length === 0, "no errors in the console: " + consoleErrors.join("; "));
} finally {
  await browser.close();
}

console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
