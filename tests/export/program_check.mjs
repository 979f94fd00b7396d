// The living magazine inside an exported site (zorbant-kit export --with-program), in headless
// Chromium: "Im Original lesen" on the contents page opens the program, which runs on this very
// issue, from file:// as from a web server; its page speaks the browser's language and leads
// back to the site. Writes screenshots of the program's menu and info screen to SHOTS. Usage:
//   node program_check.mjs SITE SHOTS ISSUE
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { launch, readState, serve, settled, waitFor, canvasPixels } from "./page_driver.mjs";

const [site, shots, issue] = process.argv.slice(2);
if (!site || !shots || !issue) {
  console.error("usage: node program_check.mjs SITE SHOTS ISSUE");
  process.exit(2);
}
const executablePath = (process.env.PATH || "").split(path.delimiter)
  .map((dir) => path.join(dir, "chromium")).find((file) => fs.existsSync(file));
if (!executablePath) {
  console.error("chromium is not on PATH; install the Debian package chromium");
  process.exit(1);
}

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
const json = JSON.parse(fs.readFileSync(path.join(siteRoot, "issue.json"), "utf8"));
const title = json.issue.title;

// Waits until the program shows its menu page after the start's page turn.
async function menuShown(page) {
  await waitFor(page, async () => {
    const state = await readState(page);
    return state.screen === "menu" && state.figures.wait_run_count >= 434;
  }, "the magazine's menu", 60000);
  await settled(page);
}

async function run(page, start, language, shot) {
  const errors = [];
  const requests = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(start);
  if (start.endsWith("/index.html") && !start.includes("/program/")) {
    await page.click("a.original");
  }
  await page.waitForURL(/program\/index\.html$/);
  await menuShown(page);
  const where = language + " at " + new URL(start).protocol;
  const words = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    name: document.getElementById("name").textContent,
    back: document.getElementById("back"),
    backText: document.getElementById("back").textContent,
    backHref: document.getElementById("back").getAttribute("href"),
    backHidden: document.getElementById("back").hidden,
    demo: document.getElementById("demo").textContent,
    restart: document.getElementById("restart").textContent,
    title: document.title,
  }));
  const german = language === "de-DE";
  check(words.lang === (german ? "de" : "en"), `the page speaks ${words.lang} (${where})`);
  check(words.name === title && words.title === title, `the page names ${title}: ${words.name}`);
  check(!words.backHidden && words.backHref === "../index.html" &&
        words.backText === (german ? "← Zur Ausgabe" : "← Back to the issue"),
        `a link leads back to the site: ${words.backText} ${words.backHref}`);
  check(words.demo === (german ? "Diese Ausgabe" : "This issue") &&
        words.restart === (german ? "Neu starten" : "Start again"),
        `the buttons in ${language}: ${words.demo}, ${words.restart}`);
  // The program reads this issue's files, handed over by the export's loader, and needs
  // nothing else: no packed demo issue and no separate WebAssembly file.
  const layout = await page.evaluate(() => Array.from(Module.FS.readFile("/demo/pics/layout0.s13")));
  check(Buffer.from(layout).equals(fs.readFileSync(path.join(issue, "pics", "layout0.s13"))),
        "the program runs on this issue's files");
  check(!requests.some((url) => /zorbant-issue\.data|zorbant\.wasm/.test(url)),
        "nothing is loaded besides the site's own files: " + requests.filter((u) => /\.(data|wasm)/.test(u)).join(", "));
  // The whole screen is in the window: nothing above or below it is cut off.
  const fit = await page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return { top: box.top, bottom: box.bottom, height: window.innerHeight, scrolled: window.scrollY };
  });
  check(fit.top >= 0 && fit.bottom <= fit.height && fit.scrolled === 0,
        `the screen fits the window: ${JSON.stringify(fit)}`);
  const pixels = await canvasPixels(page);
  const lit = pixels.rgba.filter((v, i) => i % 4 !== 3 && v > 16).length;
  check(lit > pixels.rgba.length * 0.3, "the canvas shows the menu: " + lit + " lit samples");
  if (shot) {
    await page.screenshot({ path: path.join(shots, "living-magazine.png") });
    await page.keyboard.press(" ");
    await waitFor(page, async () => (await readState(page)).screen === "info", "the info screen");
    await page.waitForTimeout(2800);  // two passes of the rolling words
    await settled(page);
    await page.screenshot({ path: path.join(shots, "living-info.png") });
  }
  check(errors.length === 0, `no errors on the page (${where}): ${errors.join("; ")}`);
}

const server = await serve(siteRoot);
try {
  for (const { language, start, shot } of [
    { language: "de-DE", start: pathToFileURL(path.join(siteRoot, "index.html")).href, shot: true },
    { language: "en-GB", start: server.url + "index.html", shot: false },
    { language: "de-AT", start: server.url + "program/index.html", shot: false },
  ]) {
    const { context, page, profile } = await launch(chromium, executablePath, { width: 1024, height: 800 });
    try {
      // Playwright gives the browser its language through the context; a persistent context
      // takes it from the command line, so set it on the page's navigator before anything runs.
      await page.addInitScript((lang) => {
        Object.defineProperty(navigator, "languages", { get: () => [lang] });
        Object.defineProperty(navigator, "language", { get: () => lang });
      }, language);
      await run(page, start, language.startsWith("de") ? "de-DE" : language, shot);
    } catch (error) {
      check(false, `${language} at ${start}: ${error.message}`);
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.close();
}

console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
