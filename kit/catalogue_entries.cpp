/*
 * Loads an issue's catalogue and flattens it into entries with UTF-8 texts, from which the article
 * references and then their file names are worked out. FindIssueCatalogue opens the issue,
 * searches it and fills the result through EntriesOf. ArticlesOpened takes such a list and gives
 * the references that ArticleFileName turns into names.
 */
#include "kit/catalogue_entries.h"

#include "formats/catalogue_find.h"
#include "formats/cp437.h"
#include "kit/issue_files.h"

namespace kit {

namespace {

constexpr int kGamePage = formats::kGamePage, kGameEntry = formats::kGameEntry;

// The cast to uint8_t comes first, since a plain char may be negative for codes from 128 up.
std::string Utf8(std::string_view cp437_text) {
  std::string out;
  for (char c : cp437_text) {
    formats::cp437::AppendUtf8(out, formats::cp437::ToUnicode(static_cast<uint8_t>(c)));
  }
  return out;
}

}  // namespace

bool FindIssueCatalogue(const std::string& issue_dir, const std::optional<std::string>& given,
                        IssueCatalogue& found, std::string& error) {
  std::optional<std::filesystem::path> file;
  if (given) file = *given;
  // The issue as it was archived, too: its table of contents is looked for inside.
  std::vector<std::string> refusals;
  if (!OpenIssue(issue_dir, refusals, error)) return false;
  // OpenIssue has to succeed before the result of IssueFilesOf is dereferenced. The caller's found
  // is written only once the search has succeeded.
  formats::CatalogueFound search = formats::FindCatalogue(*IssueFilesOf(issue_dir), file);
  if (!search.catalogue) {
    error = search.error;
    return false;
  }
  found.catalogue = std::move(*search.catalogue);
  found.origin = std::move(search.origin);
  found.notes = std::move(search.notes);
  found.entries = EntriesOf(found.catalogue);
  return true;
}

std::vector<CatalogueEntry> EntriesOf(const formats::Catalogue& catalogue) {
  std::vector<CatalogueEntry> entries;
  for (int page = 1; page <= formats::kCataloguePages; ++page) {
    for (int e = 0; e < formats::kEntriesPerPage; ++e) {
      CatalogueEntry entry;
      entry.page = page;
      entry.entry = e;
      entry.list = catalogue.ListId(page, e);
      entry.title = Utf8(catalogue.Title(page, e));
      // The sub-menu shows as many rows as the list has items that are not empty.
      int shown = 0;
      for (int i = 1; i <= formats::kItemsPerList; ++i) {
        if (!catalogue.Item(entry.list, i).empty()) ++shown;
      }
      // With items 1 and 3 filled and 2 empty, shown is 2: rows 1 and 2 are listed, row 2 as ?,
      // and item 3 is left out.
      for (int i = 1; i <= shown; ++i) {
        const std::string_view text = catalogue.Item(entry.list, i);
        entry.items.push_back({i, text.empty() ? std::string("?") : Utf8(text)});
      }
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

std::vector<ArticleRef> ArticlesOpened(const std::vector<CatalogueEntry>& entries) {
  std::vector<ArticleRef> refs;
  for (const CatalogueEntry& entry : entries) {
    if (entry.list == 0) {
      refs.push_back({entry.page, entry.entry, 0});
      continue;
    }
    for (const CatalogueItem& item : entry.items) {
      if (item.text.empty()) continue;
      // Item 1 of the game's entry still opens an article; items from 2 up start the game.
      const bool starts_game =
          entry.page == kGamePage && entry.entry == kGameEntry && item.number >= 2;
      if (!starts_game) refs.push_back({entry.page, entry.entry, item.number});
    }
  }
  return refs;
}

// Page 2, entry 13, sub 4 gives B13-4.dat. Each digit is written on its own, so entry must be 0 to
// 99 and sub 0 to 9.
std::string ArticleFileName(const ArticleRef& ref) {
  std::string name;
  name += static_cast<char>('A' + ref.page - 1);
  name += static_cast<char>('0' + ref.entry / 10);
  name += static_cast<char>('0' + ref.entry % 10);
  name += '-';
  name += static_cast<char>('0' + ref.sub);
  return name + ".dat";
}

}  // namespace kit
