/*
 * Builds the site's one style sheet and the small script that remembers a reader's choice of view.
 * Both looks of an article, modern and original, are in the same sheet over the same markup; which
 * one applies depends on whether the radio button with the id view-original is checked. Switching
 * is therefore done by the browser's style rules alone, and the script only restores and stores
 * the choice. The sheet is put together from the embedded font, the issue's colours, the common
 * rules and the original look, in that order.
 */
#include "kit/export/site_style.h"

#include "kit/export/article_markup.h"
#include "kit/export/bitmap_font_ttf.h"
#include "kit/export/markup.h"

namespace kit::exporter {

namespace {

constexpr const char* kCommon = R"css(
*, *::before, *::after { box-sizing: border-box; }
html { background: #14161d; color: #e6e6ea; }
body {
  margin: 0 auto; max-width: 72rem; padding: 0 1rem 2rem;
  font-family: system-ui, "DejaVu Sans", "Noto Sans", sans-serif; font-size: 1.0625rem;
  line-height: 1.5;
}
a { color: #8fc7ff; }
a:visited { color: #c6a8ff; }
a:focus-visible, input:focus-visible + span { outline: 3px solid #ffd75e; outline-offset: 2px; }
.skip { position: absolute; left: -999rem; }
.skip:focus { left: 1rem; top: 1rem; background: #000; padding: .5rem; z-index: 1; }
header.site { display: flex; flex-wrap: wrap; gap: .5rem 1.5rem; align-items: center;
  justify-content: space-between; padding: 1rem 0; border-bottom: 1px solid #343846; }
header.site .brand { font-weight: 700; letter-spacing: .12em; text-decoration: none; color: #fff; }
nav ul { list-style: none; margin: 0; padding: 0; display: flex; flex-wrap: wrap; gap: .25rem 1rem; }
h1 { font-size: 1.75rem; line-height: 1.25; margin: 1.5rem 0 1rem; }
h2 { font-size: 1.3rem; margin: 2rem 0 .75rem; }
.note { color: #a9adbb; font-size: .9em; }
img { max-width: 100%; }
.pixels { image-rendering: pixelated; }

/* The contents */
.pages { display: grid; gap: 1.5rem; grid-template-columns: repeat(auto-fill, minmax(min(100%, 46rem), 1fr)); }
.page { background: #1c1f29; border: 1px solid #343846; border-radius: 8px; padding: 1rem; }
.page h2 { margin-top: 0; }
.page-body { display: flex; flex-wrap: wrap; gap: 1rem; align-items: flex-start; }
.thumb { width: 220px; height: 266px; flex: none; }
@media (max-width: 40rem) { .thumb { width: 110px; height: 133px; } }
.columns { display: grid; grid-template-columns: repeat(auto-fit, minmax(14rem, 1fr)); gap: .5rem 2rem; flex: 1 1 30rem; }
.columns ol { margin: 0; padding-left: 0; list-style: none; }
.columns li { margin: .15rem 0; }
.columns ul { margin: .1rem 0 .3rem; padding-left: 1.1rem; list-style: "– "; }
.extras { display: flex; flex-wrap: wrap; gap: 1.5rem; align-items: flex-start; }
.extras figure { margin: 0; background: #1c1f29; border: 1px solid #343846; border-radius: 8px;
  padding: 1rem; flex: 1 1 20rem; }
.extras figure.info { flex: 2 1 36rem; }
.extras figcaption { margin-top: .75rem; }
.shot-game { width: 330px; height: 407px; }
.shot-info { width: 640px; height: 480px; }
.shot-game, .shot-info { max-width: 100%; height: auto; }
.shot-game { aspect-ratio: 550 / 678; }
.shot-info { aspect-ratio: 4 / 3; }
.pictures-list { columns: 14rem; }
.editions { background: #1c1f29; border: 1px solid #343846; border-radius: 8px; padding: .75rem 1rem;
  margin: 0 0 1rem; }
.editions p { margin: .4rem 0; }
.editions .original { display: inline-block; font-weight: 700; font-size: 1.15rem; padding: .5rem 1rem;
  border-radius: 6px; background: #ffd75e; color: #14161d; text-decoration: none; }
.editions .original:hover { background: #ffe595; }
dl.about { display: grid; grid-template-columns: max-content 1fr; gap: .25rem 1rem; }
dl.about dt { color: #a9adbb; }
dl.about dd { margin: 0; }
kbd { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: .9em; padding: 0 .3em;
  border: 1px solid #5a5f70; border-radius: 3px; white-space: nowrap; }

/* The search */
form.search { display: flex; flex-wrap: wrap; gap: .5rem; align-items: center; margin: 1rem 0; }
form.search label { flex: 1 0 100%; }
form.search input { flex: 1 1 16rem; min-width: 0; font: inherit; padding: .4rem .6rem;
  border-radius: 6px; border: 1px solid #5a5f70; background: #0d0f14; color: inherit; }
form.search button { font: inherit; padding: .4rem 1rem; border-radius: 6px; border: 1px solid #5a5f70;
  background: #2a2f3d; color: inherit; cursor: pointer; }
.results { padding-left: 1.5rem; }
.results > li { margin: 0 0 1rem; }
.results .result-title { font-weight: 700; }
.results ul { list-style: none; padding-left: 0; margin: .25rem 0 0; }
.results ul li { margin: .15rem 0; overflow-wrap: anywhere; }
mark { background: #ffd75e; color: #14161d; border-radius: 2px; }
.l:target { background: rgba(255, 215, 94, .28); outline: 2px solid #ffd75e; }

/* An article: the modern view */
.view { border: 1px solid #343846; border-radius: 6px; padding: .25rem .75rem .5rem; margin: 0; }
.view legend { padding: 0 .25rem; }
.view label { margin-right: 1rem; white-space: nowrap; }
.pager { display: flex; flex-wrap: wrap; justify-content: space-between; gap: .5rem 1rem;
  margin: 2rem 0 0; padding: 1rem 0 0; border-top: 1px solid #343846; }
.article-body { max-width: 46rem; }
.text { max-width: calc(52ch + 2.5rem); }
.text {
  background: var(--c0); color: var(--c15); padding: 1rem 1.25rem; border-radius: 6px;
  font-family: ui-monospace, "DejaVu Sans Mono", "Liberation Mono", monospace;
  font-size: 1rem; line-height: 1.5;
}
.l { display: block; white-space: pre-wrap; overflow-wrap: anywhere; min-height: 1.5em; }
.p { display: block; }
.p .l { display: inline; white-space: normal; }
.l.c { text-align: center; }
.l.c .lead { display: none; }
.picture { margin: 1.25rem 0; }
.picture .screen { width: 640px; max-width: 100%; aspect-ratio: 4 / 3; overflow: hidden; }
.picture img { display: block; height: auto; image-rendering: pixelated; }
.picture figcaption { margin-top: .4rem; }
)css";

// The original look: the reader's own font at twice its size (once on small screens), its
// 15-pixel line pitch, 52 columns on the text panel's colour, and the title in three layers.
constexpr const char* kOriginal = R"css(
:root:has(#view-original:checked) .article-body { max-width: none; }
:root:has(#view-original:checked) .text {
  font-family: "Zorbant Reader", monospace; font-size: 24px; line-height: 30px;
  width: calc(52ch + 40px); max-width: 100%; overflow-x: auto; padding: 16px;
  border-radius: 0; border: 4px solid var(--c7); -webkit-font-smoothing: none;
}
:root:has(#view-original:checked) .l,
:root:has(#view-original:checked) .p .l {
  display: block; white-space: pre; overflow-wrap: normal; min-height: 30px;
}
:root:has(#view-original:checked) .l.c { text-align: left; }
:root:has(#view-original:checked) .l.c .lead { display: inline; }
:root:has(#view-original:checked) h1 .entry-title {
  font-family: "Zorbant Reader", monospace; font-size: 24px; line-height: 30px; font-weight: normal;
  color: var(--c14); text-shadow: 0 2px 0 var(--c11), 0 4px 0 var(--c13);
}
/* On narrow screens the same look at the reader's own size, and below that smaller still, so
   that the 52 columns always fit without scrolling sideways: the font's cells are 8 by 12 of its
   pixels and the text box takes the page's width less its margins, padding and frame. */
@media (max-width: 56rem) {
  :root:has(#view-original:checked) .text {
    font-size: min(12px, calc((100vw - 3rem - 24px) * 12 / 416)); line-height: 1.25;
    padding: 8px; width: calc(52ch + 24px); overflow-x: visible;
  }
  :root:has(#view-original:checked) .l,
  :root:has(#view-original:checked) .p .l { min-height: 1.25em; }
  :root:has(#view-original:checked) h1 .entry-title {
    font-size: 12px; line-height: 15px; text-shadow: 0 1px 0 var(--c11), 0 2px 0 var(--c13);
  }
}
)css";

}  // namespace

// Depends on the issue only through its font and its colours; the two large blocks are the same
// for each export.
std::string SiteStyleSheet(const IssueContent& issue) {
  std::string css = "/* ZORBANT: the issue's colours, the modern view and the original look. */\n";
  // An issue without a reader font gets no @font-face rule, and the original look then falls back
  // to the monospace font named second in its rules.
  if (issue.reader_font) {
    // The family name must equal "Zorbant Reader", which kOriginal spells out by hand. If the two
    // differ, the browser never connects the rules with this font.
    const std::vector<uint8_t> font = BuildBitmapTrueType(*issue.reader_font, kReaderFontFamily);
    // The font travels inside the sheet as a data URL, so no separate font file has to be found or
    // loaded. The view passes an explicit length, so zero bytes in the font do not cut it short.
    // With font-display: block the browser holds the text back briefly while the font gets ready,
    // instead of first drawing it in the fallback.
    css += "@font-face {\n  font-family: \"" + std::string(kReaderFontFamily) +
           "\";\n  src: url(data:font/ttf;base64," +
           Base64(std::string_view(reinterpret_cast<const char*>(font.data()), font.size())) +
           ") format(\"truetype\");\n  font-display: block;\n}\n";
  }
  // The blocks added next use colours such as var(--c0), var(--c7) and var(--c15) but define none
  // of them.
  css += InkStyles(issue);
  css += kCommon;
  // The id inside :has gives these selectors more weight than the class rules of the modern view,
  // so they win while the button is checked. At 24px a cell is 16 pixels wide: 52 columns take
  // 832, and the extra 40 are 16 padding and 4 border on both sides. The narrow rules weigh the
  // same as the wide ones and must stay after them. There 416 is 52 columns of 8 pixels: a
  // 360-pixel window with 16-pixel rem leaves 288, and 288 * 12 / 416 gives a font of about 8.3px.
  css += kOriginal;
  return css;
}

// Relies on radio buttons named "view" whose ids are "view-" plus their value: a stored "original"
// checks view-original. The script must run after those buttons are in the page, since it looks
// for them just once. A stored name with no matching button leaves the page's own choice alone.
std::string ViewScript() {
  // Browsers may throw on access to localStorage when storage is blocked, hence both try blocks;
  // switching still works then, but is not remembered. Setting checked from a script fires no
  // change event, so restoring a choice does not write it back.
  return R"js(// Keeps the chosen view (modern or original) from one article to the next.
(function () {
  var key = "zorbant-view";
  var stored = null;
  try { stored = window.localStorage.getItem(key); } catch (e) {}
  var chosen = stored && document.getElementById("view-" + stored);
  if (chosen) chosen.checked = true;
  document.querySelectorAll('input[name="view"]').forEach(function (input) {
    input.addEventListener("change", function () {
      try { window.localStorage.setItem(key, input.value); } catch (e) {}
    });
  });
})();
)js";
}

}  // namespace kit::exporter
