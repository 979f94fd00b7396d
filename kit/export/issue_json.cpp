// issue.json, for programs that want the issue's structure: what the issue is, the catalogue as
// the menu has it, the articles with their files, the pictures, the editions beside the site, and
// the files read with their checksums.
#include <nlohmann/json.hpp>

#include "kit/export/export_files.h"
#include "kit/export/markup.h"

namespace kit::exporter {

namespace {

using Json = nlohmann::ordered_json;

// An article is referred to by its stem, the same string Articles writes as "name", so readers can
// join the two lists. When FindArticle finds none, the value is null.
Json ArticleOf(const IssueContent& issue, const ArticleRef& ref) {
  const ArticleView* article = FindArticle(issue, ref);
  return article ? Json(article->stem) : Json(nullptr);
}

// Each entry takes one of two shapes: with list 0 it has an "article" of its own, otherwise an
// "items" array and no "article".
Json Catalogue(const IssueContent& issue) {
  Json entries = Json::array();
  for (const CatalogueEntry& e : issue.catalogue) {
    // Entries count from 0, seven to a column: entry 9 gives column "right" and row 9 % 7 + 1 = 3.
    Json entry = {
        {"page", e.page},         {"entry", e.entry}, {"column", e.entry < 7 ? "left" : "right"},
        {"row", e.entry % 7 + 1}, {"title", e.title}, {"list", e.list}};
    if (e.list == 0) {
      entry["article"] = ArticleOf(issue, {e.page, e.entry, 0});
    } else {
      Json items = Json::array();
      for (const CatalogueItem& item : e.items) {
        // Blank items are dropped but the others keep their own numbers, so "number" can have gaps
        // and is not an index into the array.
        if (item.text.empty()) continue;
        Json shown = {{"number", item.number}, {"text", item.text}};
        // An item that starts the game gets no "article" key at all, which sets it apart from an
        // item whose article was not found and reads null.
        if (StartsGame(e, item)) {
          shown["starts_game"] = true;
        } else {
          shown["article"] = ArticleOf(issue, {e.page, e.entry, item.number});
        }
        items.push_back(std::move(shown));
      }
      entry["items"] = std::move(items);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The paths are built from the stem and must match the names under which the pages are written.
// "text" and "item" are left out, not set to null, when there is nothing to name.
Json Articles(const IssueContent& issue, const ExportContext& context) {
  Json articles = Json::array();
  for (const ArticleView& a : issue.articles) {
    Json article = {{"name", a.stem},
                    {"ref", {{"page", a.ref.page}, {"entry", a.ref.entry}, {"sub", a.ref.sub}}},
                    {"file", a.source},
                    {"html", "articles/" + a.stem + ".html"}};
    if (context.texts) article["text"] = "text/" + a.stem + ".txt";
    article["title"] = a.title;
    if (!a.item.empty()) article["item"] = a.item;
    article["lines"] = a.lines.size();
    article["pictures"] = a.pictures;
    articles.push_back(std::move(article));
  }
  return articles;
}

// Starting from Json::array() makes an empty list come out as [], where a default Json would print
// null.
Json Files(const std::vector<SourceFile>& files) {
  Json out = Json::array();
  for (const SourceFile& s : files) {
    out.push_back({{"file", ValidUtf8(s.name)}, {"bytes", s.bytes}, {"sha256", s.sha256}});
  }
  return out;
}

}  // namespace

std::string IssueJson(const IssueContent& issue, const ExportContext& context) {
  const IssueMetadata& about = issue.about;
  // An ordered_json keeps keys in the order they are first assigned, so the order of the
  // statements below is the order in the file.
  Json json;
  json["issue"] = {{"title", about.Title()},    {"magazine", about.magazine},
                   {"number", about.number},    {"date", about.date},
                   {"creator", about.creator},  {"publisher", about.publisher},
                   {"language", about.language}};
  Json editions = {{"site", "index.html"}, {"search", "search.html"}};
  if (context.texts) editions["text"] = "text/index.txt";
  if (context.book) editions["book"] = context.book_name;
  if (context.program) editions["program"] = "program/index.html";
  json["editions"] = std::move(editions);
  json["catalogue"] = Catalogue(issue);
  json["articles"] = Articles(issue, context);
  Json pictures = Json::array();
  for (const PictureView& p : issue.pictures) {
    pictures.push_back({{"file", p.source},
                        {"png", "pics/" + p.name + ".png"},
                        {"width", p.image.width},
                        {"height", p.image.height}});
  }
  json["pictures"] = std::move(pictures);
  json["sources"] = Files(issue.sources);
  json["catalogue_sources"] = Files(issue.catalogue_sources);
  Json problems = Json::array();
  for (const std::string& problem : issue.problems) problems.push_back(ValidUtf8(problem));
  json["problems"] = std::move(problems);
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace kit::exporter
