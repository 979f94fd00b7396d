/*
 * Gives the exported site a search that runs wholly in the browser. The export only writes a page
 * shell, a fixed script and an index; matching happens when a reader opens search.html, where the
 * script takes the words from the q parameter of the address or from the input field. The three
 * parts depend on each other by name: the script looks up elements by the ids in the page and
 * reads the global variable that the index assigns. Results lead to the #z anchors of the article
 * pages, so line numbers must agree between index and articles.
 */
#include "kit/export/site_search.h"

#include <nlohmann/json.hpp>

#include "kit/export/article_markup.h"
#include "kit/export/markup.h"
#include "kit/export/site_page.h"

namespace kit::exporter {

namespace {

// Builds an array with one object per article, in the issue's order, which is also the order of
// the results since the script does not rank them. The keys name, title, href and lines are fixed;
// the script reads the last three, so renaming one of those here means changing kSearchScript too.
std::string SearchIndex(const IssueContent& issue) {
  nlohmann::ordered_json articles = nlohmann::ordered_json::array();
  for (const ArticleView& article : issue.articles) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // Empty lines are pushed as well. The script takes array position plus one as the line number,
    // so skipping a blank line would send the results after it to the wrong anchor.
    for (const ShownLine& line : article.lines) lines.push_back(PlainText(line));
    // The href is relative to the site's top, where search.html lies. The script adds the anchor:
    // the third line of article "x" becomes articles/x.html#z3.
    articles.push_back({{"name", article.stem},
                        {"title", ArticleDisplayTitle(article)},
                        {"href", "articles/" + article.stem + ".html"},
                        {"lines", std::move(lines)}});
  }
  // The title goes into the text directly and so needs ValidUtf8 itself, while the replace handler
  // of dump takes care of the strings inside the JSON.
  return "// The search index of " + ValidUtf8(issue.about.Title()) +
         ", written by zorbant-kit export: every article's lines as\n// plain text, numbered "
         "from 1 as the article pages number them (#z1, #z2 ...).\nwindow.zorbantSearchIndex = " +
         articles.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ";\n";
}

// Only the frame of the page: summary and results stay empty until the script fills them, and
// without JavaScript the noscript text points to the contents. The scripts stand at the end of the
// body so that the elements they look up exist already. The index has to come before search.js,
// which reads it once at its start and takes a missing index as an empty list.
std::string SearchPage(const IssueContent& issue) {
  const std::string title = issue.about.Title();
  return PageHead(issue, "Suche – " + title, "") +
         "<a class=\"skip\" href=\"#suche\">Zur Suche</a>\n<header class=\"site\">\n"
         "<a class=\"brand\" href=\"index.html\">" +
         EscapeHtml(title) +
         "</a>\n<nav aria-label=\"Seiten\"><ul>\n<li><a href=\"index.html\">Inhalt</a></li>\n"
         "</ul></nav>\n</header>\n<main id=\"suche\">\n<h1>Suche</h1>\n" +
         SearchForm("", "") +
         "<p class=\"note\">Sucht in allen Artikeln; Groß- und Kleinschreibung zählen nicht, "
         "„ä“ findet auch „ae“ und „a“, „ß“ auch „ss“. Mehrere Wörter: Artikel, in denen alle "
         "vorkommen.</p>\n"
         "<noscript><p>Die Suche braucht JavaScript. Ohne JavaScript führt das <a "
         "href=\"index.html\">Inhaltsverzeichnis</a> zu jedem Artikel.</p></noscript>\n"
         "<p id=\"summary\" role=\"status\" aria-live=\"polite\"></p>\n"
         "<ol id=\"results\" class=\"results\"></ol>\n</main>\n"
         "<script src=\"search-index.js\"></script>\n<script src=\"search.js\"></script>\n"
         "</body>\n</html>\n";
}

// Each word is matched with umlauts as "ue" and again as "u", so "muell" and "mull" both find
// "Müll". The from array leads folded positions back to the line: "Müll" folds to "muell" with
// from 0,1,1,2,3,4, so "ue" marks [1,2), the ü alone. Both passes may report one place twice;
// marked skips what it has covered. An article counts when every word occurs somewhere in it, not
// necessarily in one line. Places are sought anew in the trimmed text because trimming shifts the
// positions. Typing searches after a pause of 150 ms; submitting cancels that timer.
constexpr const char* kSearchScript =
    R"js(// The site's search: every article's lines (search-index.js) matched against the words
// asked for, as the reader would spell them: without regard to case, umlauts as the letter
// alone or with an e after it, ß as ss. Results link to the line in the article.
'use strict';

(function () {
  var articles = window.zorbantSearchIndex || [];
  var input = document.getElementById('q');
  var summary = document.getElementById('summary');
  var results = document.getElementById('results');
  var kMaxLinesShown = 5;

  // A text folded for comparing, and for each folded character the index of the character of
  // the text it came from. withE: ä becomes ae (as "MUELL" writes it), else a.
  function fold(text, withE) {
    var folded = '';
    var from = [];
    for (var i = 0; i < text.length; ++i) {
      var c = text[i].toLowerCase();
      var out;
      if (c === 'ß') out = 'ss';
      else if (withE && (c === 'ä' || c === 'ö' || c === 'ü')) out = c.normalize('NFD')[0] + 'e';
      else out = c.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
      for (var k = 0; k < out.length; ++k) {
        folded += out[k];
        from.push(i);
      }
    }
    from.push(text.length);
    return { text: folded, from: from };
  }

  function words(query) {
    return query.split(/\s+/).filter(function (w) { return w.length > 0; });
  }

  // The places in a line where a word stands, as [start, end) of the line's own characters.
  function places(line, word) {
    var found = [];
    [true, false].forEach(function (withE) {
      var text = fold(line, withE);
      var wanted = fold(word, withE).text;
      if (!wanted) return;
      for (var at = text.text.indexOf(wanted); at >= 0; at = text.text.indexOf(wanted, at + 1)) {
        found.push([text.from[at], text.from[at + wanted.length - 1] + 1]);
      }
    });
    return found;
  }

  // The line with the places marked; overlapping places join.
  function marked(line, found) {
    found.sort(function (a, b) { return a[0] - b[0]; });
    var item = document.createElement('span');
    var at = 0;
    found.forEach(function (place) {
      if (place[1] <= at) return;
      var start = Math.max(place[0], at);
      item.appendChild(document.createTextNode(line.slice(at, start)));
      var mark = document.createElement('mark');
      mark.textContent = line.slice(start, place[1]);
      item.appendChild(mark);
      at = place[1];
    });
    item.appendChild(document.createTextNode(line.slice(at)));
    return item;
  }

  function search(query) {
    var wanted = words(query);
    results.textContent = '';
    if (wanted.length === 0) {
      summary.textContent = '';
      return;
    }
    var hits = 0, shown = 0;
    articles.forEach(function (article) {
      var lines = [];
      var seen = wanted.map(function () { return false; });
      article.lines.forEach(function (line, index) {
        var found = [];
        wanted.forEach(function (word, w) {
          var here = places(line, word);
          if (here.length) seen[w] = true;
          found = found.concat(here);
        });
        if (found.length) lines.push({ number: index + 1, text: line, found: found });
      });
      if (!seen.every(Boolean)) return;
      ++shown;
      hits += lines.length;
      var entry = document.createElement('li');
      var heading = document.createElement('a');
      heading.className = 'result-title';
      heading.href = article.href + '#z' + lines[0].number;
      heading.textContent = article.title;
      entry.appendChild(heading);
      var list = document.createElement('ul');
      lines.slice(0, kMaxLinesShown).forEach(function (line) {
        var item = document.createElement('li');
        var link = document.createElement('a');
        link.href = article.href + '#z' + line.number;
        link.textContent = 'Zeile ' + line.number;
        item.appendChild(link);
        item.appendChild(document.createTextNode(': '));
        var text = line.text.trim();
        var found = [].concat.apply([], wanted.map(function (w) { return places(text, w); }));
        item.appendChild(marked(text, found));
        list.appendChild(item);
      });
      if (lines.length > kMaxLinesShown) {
        var more = document.createElement('li');
        more.className = 'note';
        more.textContent = 'und ' + (lines.length - kMaxLinesShown) + ' weitere Zeilen';
        list.appendChild(more);
      }
      entry.appendChild(list);
      results.appendChild(entry);
    });
    summary.textContent = shown === 0
      ? 'Nichts gefunden für „' + query.trim() + '“.'
      : hits + (hits === 1 ? ' Zeile' : ' Zeilen') + ' in ' + shown +
        (shown === 1 ? ' Artikel' : ' Artikeln') + ' für „' + query.trim() + '“.';
  }

  var query = new URLSearchParams(window.location.search).get('q') || '';
  input.value = query;
  search(query);
  var timer = null;
  input.addEventListener('input', function () {
    clearTimeout(timer);
    timer = setTimeout(function () {
      search(input.value);
      var url = new URL(window.location.href);
      if (input.value) url.searchParams.set('q', input.value);
      else url.searchParams.delete('q');
      try { window.history.replaceState(null, '', url); } catch (e) {}
    }, 150);
  });
  input.form.addEventListener('submit', function (event) {
    event.preventDefault();
    clearTimeout(timer);
    search(input.value);
  });
  input.focus();
})();
)js";

}  // namespace

// These names are also written into the page's script tags, and the page uses an empty root, so
// the three files belong together at the site's top.
void AddSearchFiles(const IssueContent& issue, ExportFiles& files) {
  files["search.html"] = SearchPage(issue);
  files["search.js"] = kSearchScript;
  files["search-index.js"] = SearchIndex(issue);
}

}  // namespace kit::exporter
