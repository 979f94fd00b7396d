#include "kit/export/export_files.h"
#include "kit/export/markup.h"

namespace kit::exporter {

namespace {

std::string Ref(const ArticleRef& ref) {
  return "{\"page\": " + std::to_string(ref.page) + ", \"entry\": " + std::to_string(ref.entry) +
         ", \"sub\": " + std::to_string(ref.sub) + "}";
}

std::string ArticleMember(const IssueContent& issue, const ArticleRef& ref) {
  const ArticleView* article = FindArticle(issue, ref);
  return article ? ", \"article\": " + JsonString(article->stem) : ", \"article\": null";
}

}  // namespace

std::string IssueJson(const IssueContent& issue) {
  std::string out = "{\n  \"catalogue\": [\n";
  for (size_t i = 0; i < issue.catalogue.size(); ++i) {
    const CatalogueEntry& e = issue.catalogue[i];
    out += "    {\"page\": " + std::to_string(e.page) + ", \"entry\": " + std::to_string(e.entry) +
           ", \"column\": " + (e.entry < 7 ? "\"left\"" : "\"right\"") +
           ", \"row\": " + std::to_string(e.entry % 7 + 1) + ", \"title\": " + JsonString(e.title) +
           ", \"list\": " + std::to_string(e.list);
    if (e.list == 0) {
      out += ArticleMember(issue, {e.page, e.entry, 0});
    } else {
      out += ", \"items\": [";
      bool first = true;
      for (const CatalogueItem& item : e.items) {
        if (item.text.empty()) continue;
        out += std::string(first ? "" : ", ") + "{\"number\": " + std::to_string(item.number) +
               ", \"text\": " + JsonString(item.text);
        out += StartsGame(e, item) ? ", \"starts_game\": true"
                                   : ArticleMember(issue, {e.page, e.entry, item.number});
        out += "}";
        first = false;
      }
      out += "]";
    }
    out += i + 1 < issue.catalogue.size() ? "},\n" : "}\n";
  }
  out += "  ],\n  \"articles\": [\n";
  for (size_t i = 0; i < issue.articles.size(); ++i) {
    const ArticleView& a = issue.articles[i];
    out += "    {\"name\": " + JsonString(a.stem) + ", \"ref\": " + Ref(a.ref) +
           ", \"file\": " + JsonString(a.source) +
           ", \"html\": " + JsonString("articles/" + a.stem + ".html") +
           ", \"text\": " + JsonString(a.stem + ".txt") + ", \"title\": " + JsonString(a.title);
    if (!a.item.empty()) out += ", \"item\": " + JsonString(a.item);
    out += ", \"lines\": " + std::to_string(a.lines.size()) + ", \"pictures\": [";
    for (size_t p = 0; p < a.pictures.size(); ++p) {
      out += (p ? ", " : "") + std::to_string(a.pictures[p]);
    }
    out += i + 1 < issue.articles.size() ? "]},\n" : "]}\n";
  }
  out += "  ],\n  \"pictures\": [\n";
  for (size_t i = 0; i < issue.pictures.size(); ++i) {
    const PictureView& p = issue.pictures[i];
    out += "    {\"file\": " + JsonString(p.source) +
           ", \"png\": " + JsonString("pics/" + p.name + ".png") +
           ", \"width\": " + std::to_string(p.image.width) +
           ", \"height\": " + std::to_string(p.image.height) +
           (i + 1 < issue.pictures.size() ? "},\n" : "}\n");
  }
  out += "  ],\n  \"sources\": [\n";
  for (size_t i = 0; i < issue.sources.size(); ++i) {
    const SourceFile& s = issue.sources[i];
    out += "    {\"file\": " + JsonString(s.name) + ", \"bytes\": " + std::to_string(s.bytes) +
           ", \"sha256\": " + JsonString(s.sha256) +
           (i + 1 < issue.sources.size() ? "},\n" : "}\n");
  }
  out += "  ],\n  \"catalogue_sources\": [\n";
  for (size_t i = 0; i < issue.catalogue_sources.size(); ++i) {
    const SourceFile& s = issue.catalogue_sources[i];
    out += "    {\"file\": " + JsonString(s.name) + ", \"bytes\": " + std::to_string(s.bytes) +
           ", \"sha256\": " + JsonString(s.sha256) +
           (i + 1 < issue.catalogue_sources.size() ? "},\n" : "}\n");
  }
  out += "  ],\n  \"problems\": [\n";
  for (size_t i = 0; i < issue.problems.size(); ++i) {
    out += "    " + JsonString(issue.problems[i]) + (i + 1 < issue.problems.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}

}  // namespace kit::exporter
