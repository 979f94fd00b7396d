/*
 * Turns the six page files of a catalogue into a flat list of entries, and turns such a list into
 * the article files it opens. ReadCatalogueSources walks the pages in number order and ParsePage
 * appends each page's entries to one shared vector, stopping at the first error.
 * FixedCatalogueShape builds the same kind of list from a built-in table, so ArticlesOpened works
 * on either result. ArticlesOpened reduces entries and items to page, entry and sub numbers, which
 * ArticleFileName spells as a file name.
 */
#include "kit/catalogue_sources.h"

#include <charconv>
#include <filesystem>

#include "formats/message_text.h"
#include "kit/host_files.h"
#include "kit/text_lines.h"

namespace kit {

namespace {

// The entry whose list starts the game. ArticlesOpened leaves out its items from number 2 on, as
// no article stands behind them.
constexpr int kGamePage = 3, kGameEntry = 0;

// Strips spaces and tabs only. The result is a view into the caller's buffer, so it is valid only
// as long as that buffer.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole trimmed text has to be one decimal number: "12" passes, while "12x" fails because
// from_chars stops before the end. An empty text, a leading '+' and a number too large for int
// fail as well.
bool ParseInt(std::string_view s, int& value) {
  s = Trim(s);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// "entry 3 list 8 | Title" -> words before the bar and the text after it.
bool SplitBar(std::string_view line, std::vector<std::string_view>& words, std::string& text) {
  // The first bar splits the line, so a title or item text may itself contain further bars.
  const size_t bar = line.find('|');
  if (bar == std::string_view::npos) return false;
  text = std::string(Trim(line.substr(bar + 1)));
  words.clear();
  std::string_view head = Trim(line.substr(0, bar));
  // Each round takes the word up to the next blank and trims what follows, so runs of blanks yield
  // no empty words. "entry 3 list 8" gives four words, all of them views into the line.
  while (!head.empty()) {
    const size_t space = head.find_first_of(" \t");
    words.push_back(head.substr(0, space));
    if (space == std::string_view::npos) break;
    head = Trim(head.substr(space));
  }
  return true;
}

bool ParsePage(const std::string& path, int page, std::string_view text,
               std::vector<CatalogueEntry>& entries, std::string& error) {
  const auto lines = SplitLines(text);
  bool page_seen = false;
  // Points at the entry that following item lines belong to. Growing the vector may move its
  // elements, so the pointer is set again after every push_back and must not be used across one.
  CatalogueEntry* current = nullptr;
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = Trim(lines[index]);
    // Counts from 1 over all lines, blank ones and comments included, so the number matches what
    // an editor shows.
    const std::string where = path + ":" + std::to_string(index + 1) + ": ";
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> words;
    std::string rest;
    int number = 0;
    if (line.starts_with("page")) {
      // The number has to agree with the page in the file's name, which catches page files that
      // were swapped or copied.
      if (!ParseInt(line.substr(4), number) || number != page) {
        error = where + "expected 'page " + std::to_string(page) + "'";
        return false;
      }
      page_seen = true;
      continue;
    }
    if (!page_seen) {
      error = where + "the file begins with 'page " + std::to_string(page) + "'";
      return false;
    }
    if (!SplitBar(line, words, rest) || words.empty()) {
      error = where + "expected 'entry E | Title', 'entry E list L | Title' or 'item I | Text'";
      return false;
    }
    if (words[0] == "entry") {
      CatalogueEntry entry;
      entry.page = page;
      entry.title = rest;
      const bool plain = words.size() == 2;
      const bool listed = words.size() == 4 && words[2] == "list";
      // The word count is tested first, so words[1] and words[3] are read only when they exist. A
      // plain entry keeps list 0, which is why a written list number has to start at 1.
      if (!(plain || listed) || !ParseInt(words[1], entry.entry) || entry.entry < 0 ||
          entry.entry > 13 ||
          (listed && (!ParseInt(words[3], entry.list) || entry.list < 1 || entry.list > 25))) {
        error = where + "expected 'entry E | Title' or 'entry E list L | Title' (E 0..13, L 1..25)";
        return false;
      }
      entries.push_back(std::move(entry));
      current = &entries.back();
    } else if (words[0] == "item") {
      CatalogueItem item;
      if (words.size() != 2 || !ParseInt(words[1], item.number) || item.number < 1 ||
          item.number > 5) {
        error = where + "expected 'item I | Text' with I from 1 to 5";
        return false;
      }
      // Without an entry so far, current is null; with a plain entry, list is 0. Either way there
      // is no sub-list for the item to join.
      if (!current || current->list == 0) {
        error = where + "an item belongs to an entry with a list";
        return false;
      }
      item.text = rest;
      current->items.push_back(std::move(item));
    } else {
      error = where + "unknown line '" + formats::Excerpt(words[0]) + "'";
      return false;
    }
  }
  // Reached with no page line when the file is empty or holds only blank lines and comments.
  if (!page_seen) {
    error = path + ": no 'page " + std::to_string(page) + "' line";
    return false;
  }
  return true;
}

}  // namespace

// Clears entries first. On failure it returns false with error set, and entries may still hold
// what was read before the error, so callers should not use it then.
bool ReadCatalogueSources(const std::string& directory, std::vector<CatalogueEntry>& entries,
                          std::string& error) {
  entries.clear();
  for (int page = 1; page <= 6; ++page) {
    const std::string path =
        (std::filesystem::path(directory) / ("page" + std::to_string(page) + ".txt")).string();
    Bytes bytes;
    if (!ReadHostFile(path, bytes, error, kSourceFileLimit)) return false;
    if (!ParsePage(path, page,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                   entries, error)) {
      return false;
    }
  }
  return true;
}

std::vector<CatalogueEntry> FixedCatalogueShape() {
  struct Listed {
    int page, entry, list, items;
  };
  // Each row is page, entry, list number and item count: {3, 5, 11, 5} says that entry 5 of page 3
  // opens list 11 with five items. List numbers do not strictly follow page order, so they are
  // written out.
  static constexpr Listed kListed[] = {
      {1, 3, 1, 5},  {1, 6, 2, 2},  {2, 4, 3, 2},  {2, 5, 4, 3},   {2, 6, 5, 3},
      {3, 0, 6, 3},  {3, 2, 7, 5},  {3, 3, 8, 3},  {3, 5, 11, 5},  {3, 6, 9, 4},
      {3, 7, 10, 5}, {4, 7, 12, 2}, {5, 0, 25, 5}, {5, 5, 13, 2},  {5, 6, 14, 4},
      {5, 7, 15, 5}, {5, 8, 16, 5}, {5, 9, 17, 5}, {5, 11, 18, 5}, {6, 0, 19, 4},
      {6, 1, 20, 3}, {6, 6, 21, 3}, {6, 7, 22, 5}, {6, 8, 23, 3},  {6, 9, 24, 2}};
  std::vector<CatalogueEntry> entries;
  for (int page = 1; page <= 6; ++page) {
    for (int e = 0; e < 14; ++e) {
      CatalogueEntry entry;
      entry.page = page;
      entry.entry = e;
      for (const Listed& listed : kListed) {
        if (listed.page != page || listed.entry != e) continue;
        entry.list = listed.list;
        // The text is a placeholder but must not be empty, because ArticlesOpened skips items with
        // an empty text.
        for (int i = 1; i <= listed.items; ++i) entry.items.push_back({i, "?"});
      }
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

std::vector<ArticleRef> ArticlesOpened(const std::vector<CatalogueEntry>& entries) {
  std::vector<ArticleRef> refs;
  for (const CatalogueEntry& entry : entries) {
    // An entry without a sub-list opens one article of its own, numbered sub 0. Items count from
    // 1, so the two kinds never share a number.
    if (entry.list == 0) {
      refs.push_back({entry.page, entry.entry, 0});
      continue;
    }
    for (const CatalogueItem& item : entry.items) {
      if (item.text.empty()) continue;
      // With the three items of the fixed shape, page 3 entry 0 yields only the article for item
      // 1.
      const bool starts_game =
          entry.page == kGamePage && entry.entry == kGameEntry && item.number >= 2;
      if (!starts_game) refs.push_back({entry.page, entry.entry, item.number});
    }
  }
  return refs;
}

std::string ArticleFileName(const ArticleRef& ref) {
  std::string name;
  // The page becomes a letter and the entry two digits: page 3, entry 11, sub 2 gives "C11-2.dat".
  // The arithmetic relies on an entry below 100 and a sub of one digit.
  name += static_cast<char>('A' + ref.page - 1);
  name += static_cast<char>('0' + ref.entry / 10);
  name += static_cast<char>('0' + ref.entry % 10);
  name += '-';
  name += static_cast<char>('0' + ref.sub);
  return name + ".dat";
}

}  // namespace kit
