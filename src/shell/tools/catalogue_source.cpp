#include "shell/tools/catalogue_source.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace catalogue_source {

namespace {

constexpr int kPages = 6;
constexpr int kEntries = 14;
constexpr int kItems = 5;
constexpr int kTitleMin = 4, kTitleMax = 23;
constexpr int kItemMin = 3, kItemMax = 26;

// Which entries have a sub-list, its number, and how many items it holds. The game entry's list
// is fixed too, since the sub-menu starts the game by the items' places.
struct ListPlace {
  int page, entry, list, items;
};
constexpr ListPlace kListPlaces[] = {
    {1, 3, 1, 5},  {1, 6, 2, 2},  {2, 4, 3, 2},  {2, 5, 4, 3},   {2, 6, 5, 3},
    {3, 0, 6, 3},  {3, 2, 7, 5},  {3, 3, 8, 3},  {3, 5, 11, 5},  {3, 6, 9, 4},
    {3, 7, 10, 5}, {4, 7, 12, 2}, {5, 0, 25, 5}, {5, 5, 13, 2},  {5, 6, 14, 4},
    {5, 7, 15, 5}, {5, 8, 16, 5}, {5, 9, 17, 5}, {5, 11, 18, 5}, {6, 0, 19, 4},
    {6, 1, 20, 3}, {6, 6, 21, 3}, {6, 7, 22, 5}, {6, 8, 23, 3},  {6, 9, 24, 2},
};
constexpr int kGameList = 6;
constexpr const char* kGameItems[] = {"Spiel-Anleitung", "Starte ab Level 1",
                                      "Starte ab Levelcode"};

std::optional<ListPlace> ListAt(int page, int entry) {
  for (const ListPlace& place : kListPlaces) {
    if (place.page == page && place.entry == entry) return place;
  }
  return std::nullopt;
}

// The title font's characters outside plain ASCII, as Unicode code point and code page 437 code.
struct Umlaut {
  char32_t code_point;
  uint8_t cp437;
};
constexpr Umlaut kUmlauts[] = {{U'ä', 132}, {U'ö', 148}, {U'ü', 129}, {U'Ä', 142},
                               {U'Ö', 153}, {U'Ü', 154}, {U'ß', 225}};

bool InFontAscii(char32_t c) {
  if (c == U' ' || c == U'\'') return true;
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
    return true;
  }
  return std::u32string_view(U".,;:!?\"+-*/[]()><").find(c) != std::u32string_view::npos;
}

std::string Describe(char32_t c) {
  char text[32];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Decodes UTF-8 into code page 437 within the font; false with a reason otherwise.
bool ToFontText(std::string_view utf8, std::string& cp437, std::string& why) {
  cp437.clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0;
    size_t length = 1;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F, length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F, length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      c = lead & 0x07, length = 4;
    } else {
      why = "is not valid UTF-8";
      return false;
    }
    if (i + length > utf8.size()) {
      why = "is not valid UTF-8";
      return false;
    }
    for (size_t k = 1; k < length; ++k) {
      const auto follow = static_cast<unsigned char>(utf8[i + k]);
      if ((follow & 0xC0) != 0x80) {
        why = "is not valid UTF-8";
        return false;
      }
      c = (c << 6) | (follow & 0x3F);
    }
    i += length;
    if (InFontAscii(c)) {
      cp437 += static_cast<char>(c);
      continue;
    }
    bool found = false;
    for (const Umlaut& umlaut : kUmlauts) {
      if (umlaut.code_point == c) {
        cp437 += static_cast<char>(umlaut.cp437);
        found = true;
      }
    }
    if (!found) {
      why = "holds " + Describe(c) + ", which the title font does not have";
      return false;
    }
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// "word N" at the start of s; consumes it.
bool TakeNumber(std::string_view& s, std::string_view word, int& number) {
  s = Trim(s);
  if (s.substr(0, word.size()) != word) return false;
  s.remove_prefix(word.size());
  if (s.empty() || (s.front() != ' ' && s.front() != '\t')) return false;
  s = Trim(s);
  size_t digits = 0;
  while (digits < s.size() && digits < 4 && s[digits] >= '0' && s[digits] <= '9') ++digits;
  if (digits == 0 || (digits < s.size() && s[digits] != ' ' && s[digits] != '\t')) return false;
  number = std::stoi(std::string(s.substr(0, digits)));
  s.remove_prefix(digits);
  return true;
}

class PageReader {
 public:
  PageReader(const SourceFile& file, int page, Tables& tables)
      : file_(file), page_(page), tables_(tables) {}

  bool Read(std::string& error) {
    size_t start = 0;
    while (start <= file_.text.size()) {
      size_t end = file_.text.find('\n', start);
      if (end == std::string::npos) end = file_.text.size();
      ++line_;
      if (!ReadLine(std::string_view(file_.text).substr(start, end - start))) {
        error = message_;
        return false;
      }
      start = end + 1;
    }
    if (!seen_page_) return Fail("has no \"page " + std::to_string(page_) + "\" line", error);
    if (!CloseEntry()) {
      error = message_;
      return false;
    }
    if (next_entry_ != kEntries) {
      return Fail("ends after " + std::to_string(next_entry_) + " entries; a page has 14 (0 to 13)",
                  error);
    }
    return true;
  }

 private:
  bool Fail(const std::string& what, std::string& error) {
    error = file_.name + ": " + what;
    return false;
  }
  bool Bad(const std::string& what) {
    message_ = file_.name + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  bool ReadLine(std::string_view raw) {
    std::string_view line = raw;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') return true;
    const size_t bar = line.find("| ");
    std::string_view head = bar == std::string_view::npos ? line : line.substr(0, bar);
    const std::string_view text = bar == std::string_view::npos ? "" : line.substr(bar + 2);
    int number = 0;
    std::string_view rest = head;
    if (TakeNumber(rest, "page", number)) {
      if (!Trim(rest).empty() || bar != std::string_view::npos)
        return Bad("a page line is \"page P\"");
      if (seen_page_) return Bad("a second page line");
      if (number != page_) {
        return Bad("says page " + std::to_string(number) + " but this file is page " +
                   std::to_string(page_));
      }
      seen_page_ = true;
      return true;
    }
    if (!seen_page_) return Bad("expected \"page " + std::to_string(page_) + "\" first");
    rest = head;
    if (TakeNumber(rest, "entry", number)) return ReadEntry(number, rest, bar, text);
    rest = head;
    if (TakeNumber(rest, "item", number)) {
      if (!Trim(rest).empty() || bar == std::string_view::npos) {
        return Bad("an item line is \"item I | Text\"");
      }
      return ReadItem(number, text);
    }
    return Bad("expected a page, entry or item line");
  }

  bool ReadEntry(int entry, std::string_view rest, size_t bar, std::string_view text) {
    if (!CloseEntry()) return false;
    int list = 0;
    if (!Trim(rest).empty() && (!TakeNumber(rest, "list", list) || !Trim(rest).empty())) {
      return Bad("an entry line is \"entry E | Title\" or \"entry E list L | Title\"");
    }
    if (bar == std::string_view::npos) return Bad("the entry has no \"| Title\"");
    if (entry != next_entry_) {
      return Bad(next_entry_ >= kEntries ? "a page has 14 entries (0 to 13); this is one too many"
                                         : "entry " + std::to_string(entry) + " where entry " +
                                               std::to_string(next_entry_) + " comes next");
    }
    const std::optional<ListPlace> place = ListAt(page_, entry);
    const int wanted = place ? place->list : 0;
    if (list != wanted) {
      return Bad(wanted == 0
                     ? "entry " + std::to_string(entry) + " of page " + std::to_string(page_) +
                           " has no sub-list"
                     : "entry " + std::to_string(entry) + " of page " + std::to_string(page_) +
                           " has sub-list " + std::to_string(wanted) +
                           (list ? ", not " + std::to_string(list)
                                 : "; add \"list " + std::to_string(wanted) + "\""));
    }
    std::string cp437;
    if (!FontText(text, "title", kTitleMin, kTitleMax, cp437)) return false;
    const int k = (page_ - 1) * kEntries + entry;
    tables_.titles[k] = cp437;
    tables_.list_ids[k] = static_cast<uint8_t>(list);
    open_list_ = list;
    wanted_items_ = place ? place->items : 0;
    next_item_ = 1;
    entry_line_ = line_;
    ++next_entry_;
    return true;
  }

  bool ReadItem(int item, std::string_view text) {
    if (open_list_ == 0) return Bad("an item line belongs to an entry with a sub-list");
    if (item != next_item_) {
      return Bad(next_item_ > wanted_items_
                     ? "list " + std::to_string(open_list_) + " has " +
                           std::to_string(wanted_items_) + " items; this is one too many"
                     : "item " + std::to_string(item) + " where item " +
                           std::to_string(next_item_) + " comes next");
    }
    if (item > wanted_items_) {
      return Bad("list " + std::to_string(open_list_) + " has " + std::to_string(wanted_items_) +
                 " items; this is one too many");
    }
    std::string cp437;
    if (!FontText(text, "item", kItemMin, kItemMax, cp437)) return false;
    if (open_list_ == kGameList && cp437 != kGameItems[item - 1]) {
      return Bad(std::string("item ") + std::to_string(item) + " of the game's list is always \"" +
                 kGameItems[item - 1] + "\"");
    }
    tables_.items[(open_list_ - 1) * kItems + (item - 1)] = cp437;
    ++next_item_;
    return true;
  }

  // The entry before the next one (or the end of the file) must have all its items.
  bool CloseEntry() {
    if (open_list_ != 0 && next_item_ - 1 != wanted_items_) {
      const int saved = line_;
      line_ = entry_line_;
      Bad("list " + std::to_string(open_list_) + " has " + std::to_string(wanted_items_) +
          " items, but " + std::to_string(next_item_ - 1) + " follow");
      line_ = saved;
      return false;
    }
    open_list_ = 0;
    return true;
  }

  bool FontText(std::string_view utf8, const char* what, int min, int max, std::string& cp437) {
    std::string why;
    if (!ToFontText(utf8, cp437, why)) return Bad(std::string("the ") + what + " " + why);
    const int length = static_cast<int>(cp437.size());
    if (length < min || length > max) {
      return Bad(std::string("the ") + what + " has " + std::to_string(length) +
                 " characters; it must have " + std::to_string(min) + " to " + std::to_string(max));
    }
    return true;
  }

  const SourceFile& file_;
  const int page_;
  Tables& tables_;
  std::string message_;
  int line_ = 0;
  bool seen_page_ = false;
  int next_entry_ = 0;
  int open_list_ = 0;
  int wanted_items_ = 0;
  int next_item_ = 1;
  int entry_line_ = 0;
};

std::string Literal(std::string_view cp437) {
  std::string out = "std::string_view(\"";
  for (char ch : cp437) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x80 || byte == '"' || byte == '\\' || byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\", " + std::to_string(cp437.size()) + ")";
}

}  // namespace

bool Compile(const std::vector<SourceFile>& pages, Tables& tables, std::string& error) {
  if (pages.size() != static_cast<size_t>(kPages)) {
    error = "the catalogue needs six page files, got " + std::to_string(pages.size());
    return false;
  }
  tables = Tables{};
  for (int page = 1; page <= kPages; ++page) {
    PageReader reader(pages[page - 1], page, tables);
    if (!reader.Read(error)) return false;
  }
  return true;
}

std::string FormatTables(const Tables& tables) {
  std::string out =
      "// Generated from the issue's catalogue sources by zorbant_make_catalogue; do not edit.\n"
      "#include \"shell/catalogue_tables.h\"\n\n"
      "const std::string_view CatalogueTitles[kCatalogueEntries] = {\n";
  for (const std::string& title : tables.titles) out += "    " + Literal(title) + ",\n";
  out += "};\n\nconst uint8_t SubListIds[kCatalogueEntries] = {\n";
  for (size_t k = 0; k < tables.list_ids.size(); ++k) {
    out += (k % kEntries == 0 ? "    " : " ") + std::to_string(tables.list_ids[k]) + ",";
    if (k % kEntries == kEntries - 1) out += "\n";
  }
  out += "};\n\nconst std::string_view SubLists[kSubListItems] = {\n";
  for (const std::string& item : tables.items) out += "    " + Literal(item) + ",\n";
  out += "};\n";
  return out;
}

}  // namespace catalogue_source
