/*
 * Turns the catalogue's text form into a Catalogue and back again. Parsing goes line by line: a
 * line is cut at its first bar into words and a text, the first word picks the method that reads
 * it, and counters for page, entry, item and open sub-list carry the position from one line to the
 * next, so the order of lines matters. The first fault ends the read with a message that names its
 * place. Texts pass from UTF-8 to code page 437 on the way in and back on the way out.
 */
#include "formats/catalogue_text.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <vector>

#include "formats/cp437.h"

namespace formats {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The words are views into s, so they hold only as long as the text that s points to.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  s = Trim(s);
  while (!s.empty()) {
    const size_t space = s.find_first_of(" \t");
    words.push_back(s.substr(0, space));
    // The last word has no blank after it; without this break the substr below would be given npos
    // and throw.
    if (space == std::string_view::npos) break;
    s = Trim(s.substr(space));
  }
  return words;
}

// The whole word must be a number in range: "7x" fails because from_chars stops before the x.
// Value may be changed even when the answer is false, as with 300 where 254 is the highest.
bool Number(std::string_view word, int low, int high, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && ec == std::errc() && end == word.data() + word.size() && value >= low &&
         value <= high;
}

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// UTF-8 to code page 437; false with the reason.
bool ToCp437(std::string_view utf8, std::string& out, std::string& why) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte give the length of the sequence, 0xC3 for instance two bytes.
    // A follow byte such as 0x80 in the lead's place fits no case and gives 0.
    size_t length = lead < 0x80             ? 1
                    : (lead & 0xE0) == 0xC0 ? 2
                    : (lead & 0xF0) == 0xE0 ? 3
                    : (lead & 0xF8) == 0xF0 ? 4
                                            : 0;
    if (length == 0 || i + length > utf8.size()) {
      why = "is not valid UTF-8";
      return false;
    }
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // So C3 A4 gives 3, then 3 << 6 | 0x24 = U+00E4.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto follow = static_cast<unsigned char>(utf8[i + k]);
      if ((follow & 0xC0) != 0x80) {
        why = "is not valid UTF-8";
        return false;
      }
      c = (c << 6) | (follow & 0x3F);
    }
    i += length;
    // Raw control characters, a tab among them, are refused without asking the table; Utf8Of
    // writes control codes as glyphs, so its output does not run into this.
    const int code = c < 0x20 || c == 0x7F ? -1 : cp437::FromUnicode(c);
    if (code < 0) {
      why = "holds " + CodePoint(c) + ", which code page 437 does not have";
      return false;
    }
    out += static_cast<char>(code);
  }
  // The limit counts converted characters, not UTF-8 bytes: 200 umlauts take 400 bytes in the file
  // and still fit.
  if (out.size() > kLongestCatalogueText) {
    why = "has " + std::to_string(out.size()) + " characters; the catalogue holds at most 255";
    return false;
  }
  return true;
}

// Good for one text only, since Read does not set the counters back. It keeps a view of the file
// name and a reference to the catalogue, so both must outlive it.
class TextReader {
 public:
  TextReader(std::string_view file_name, Catalogue& catalogue)
      : file_(file_name), catalogue_(catalogue) {}

  bool Read(std::string_view text, std::string& error) {
    catalogue_ = Catalogue{};
    // Left in place, a byte order mark would stick to the first line, and its keyword would not be
    // recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      // With CRLF line ends the carriage return would otherwise become part of a title and be
      // refused as U+000D.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++line_;
      if (!ReadLine(line)) {
        error = message_;
        return false;
      }
      start = end + 1;
    }
    // Page lines close the page before them; the last page has none after it, so it is closed
    // here.
    if (!EndPage()) {
      error = message_;
      return false;
    }
    if (page_ != kCataloguePages) {
      error =
          std::string(file_) + ": " +
          (page_ == 0 ? std::string("no \"page 1\" line; is this a catalogue?")
                      : "ends after page " + std::to_string(page_) + "; a catalogue has six pages");
      return false;
    }
    return true;
  }

 private:
  // Returns false in every case, so that a caller can record the fault and give up in one
  // statement.
  bool Bad(const std::string& what) {
    message_ = std::string(file_) + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  bool ReadLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    // A # opens a comment only as the first character after blanks; further on it is ordinary
    // text.
    if (trimmed.empty() || trimmed.front() == '#') return true;
    // Only the first bar divides the line, so "entry 0 | A | B" has the title "A | B".
    const size_t bar = line.find('|');
    std::string_view text;
    if (bar != std::string_view::npos) {
      text = line.substr(bar + 1);
      // Just one blank belongs to the bar. Further ones are part of the text, which lets a title
      // begin with spaces.
      if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    const std::vector<std::string_view> words = Words(line.substr(0, bar));
    const std::string_view keyword = words.empty() ? "" : words[0];
    if (keyword == "page") return ReadPage(words, bar != std::string_view::npos);
    if (keyword == "pictures") return ReadPictures(words, bar != std::string_view::npos, text);
    if (keyword == "entry" || keyword == "item") {
      if (page_ == 0) return Bad("expected \"page 1\" first");
      if (bar == std::string_view::npos) {
        return Bad(keyword == "entry" ? "an entry line is \"entry E | Title\""
                                      : "an item line is \"item I | Text\"");
      }
      return keyword == "entry" ? ReadEntry(words, text) : ReadItem(words, text);
    }
    return Bad("expected a page, entry, item or pictures line");
  }

  bool ReadPage(const std::vector<std::string_view>& words, bool has_bar) {
    int page = 0;
    if (words.size() != 2 || has_bar || !Number(words[1], 1, kCataloguePages, page)) {
      return Bad("a page line is \"page P\", P from 1 to 6");
    }
    // The page before must be complete before page_ and next_entry_ move on, as EndPage judges it
    // by both.
    if (!EndPage()) return false;
    if (page != page_ + 1) {
      return Bad("page " + std::to_string(page) + " where page " + std::to_string(page_ + 1) +
                 " comes next");
    }
    page_ = page;
    next_entry_ = 0;
    return true;
  }

  // Also closes the open sub-list, so that an item straight after a page line is refused and not
  // added to the last page's list. With page_ still 0 there is no page to check.
  bool EndPage() {
    open_list_ = 0;
    if (page_ != 0 && next_entry_ != kEntriesPerPage) {
      return Bad("page " + std::to_string(page_) + " has " + std::to_string(next_entry_) +
                 " entries before this line; a page has 14 (0 to 13)");
    }
    return true;
  }

  bool ReadEntry(const std::vector<std::string_view>& words, std::string_view text) {
    int entry = 0, list = 0;
    const bool plain = words.size() == 2;
    const bool listed = words.size() == 4 && words[2] == "list";
    if (!(plain || listed) || !Number(words[1], 0, 99, entry)) {
      return Bad("an entry line is \"entry E | Title\" or \"entry E list L | Title\"");
    }
    if (listed && !Number(words[3], 1, kSubLists, list)) {
      return Bad("the sub-lists are numbered 1 to 25");
    }
    if (entry != next_entry_) {
      return Bad(next_entry_ >= kEntriesPerPage
                     ? "a page has 14 entries (0 to 13); this is one too many"
                     : "entry " + std::to_string(entry) + " where entry " +
                           std::to_string(next_entry_) + " comes next");
    }
    std::string title;
    if (!Text(text, "title", title)) return false;
    // Title and list number share this index; a list of 0 means that the entry has no sub-list.
    const int k = EntryNumber(page_, entry);
    catalogue_.titles[k] = title;
    catalogue_.list_ids[k] = static_cast<uint8_t>(list);
    ++next_entry_;
    open_list_ = list;
    next_item_ = 1;
    if (list != 0 && list_lines_.count(list) == 0) list_lines_[list] = line_;
    shared_ = list != 0 && list_lines_[list] != line_;
    return true;
  }

  bool ReadItem(const std::vector<std::string_view>& words, std::string_view text) {
    int item = 0;
    if (words.size() != 2 || !Number(words[1], 1, 99, item)) {
      return Bad("an item line is \"item I | Text\"");
    }
    if (open_list_ == 0) return Bad("an item belongs to an entry with a sub-list");
    // Items under a later entry would overwrite the list's own, so the message points to the line
    // where the list was first named.
    if (shared_) {
      return Bad("the items of list " + std::to_string(open_list_) + " are given at line " +
                 std::to_string(list_lines_[open_list_]));
    }
    // Number lets values up to 99 through so that a sixth item gets its own message here: after
    // five items next_item_ is 6, and "item 6" is one too many.
    if (item > kItemsPerList || item != next_item_) {
      return Bad(next_item_ > kItemsPerList
                     ? "a sub-list has at most five items; this is one too many"
                     : "item " + std::to_string(item) + " where item " +
                           std::to_string(next_item_) + " comes next");
    }
    std::string converted;
    if (!Text(text, "item", converted)) return false;
    catalogue_.items[ItemNumber(open_list_, item)] = converted;
    ++next_item_;
    return true;
  }

  // Leaves the page, entry and item counters alone, so pictures lines may stand anywhere, even
  // before page 1 or between an entry and its items.
  bool ReadPictures(const std::vector<std::string_view>& words, bool has_bar,
                    std::string_view text) {
    // Any pictures line makes the optional hold a list. An empty list means an issue without
    // pictures, while no list at all means the usual table.
    if (!catalogue_.pictures) catalogue_.pictures.emplace();
    if (words.size() == 2 && words[1] == "none" && !has_bar) {
      if (!catalogue_.pictures->empty()) return Bad("\"pictures none\" after pictures lines");
      return true;
    }
    PictureArticle article;
    const std::vector<std::string_view> buttons = Words(text);
    // The word count is tested first, so words[1] to words[3] exist when they are read.
    if (words.size() != 4 || !has_bar || !Number(words[1], 1, kCataloguePages, article.page) ||
        !Number(words[2], 0, kEntriesPerPage - 1, article.entry) ||
        !Number(words[3], 0, kItemsPerList, article.sub) || buttons.size() != kPictureButtons) {
      return Bad(
          "a pictures line is \"pictures PAGE ENTRY SUB | B1 B2 B3 B4 B5\" (page 1 to 6, "
          "entry 0 to 13, sub 0 to 5, a picture number or - for each button)");
    }
    for (int b = 0; b < kPictureButtons; ++b) {
      int picture = 0;
      // A dash leaves the button as a new PictureArticle has it.
      if (buttons[b] == "-") continue;
      // kNoPicture itself marks an empty button, so the highest picture number is one below it.
      if (!Number(buttons[b], 0, kNoPicture - 1, picture)) {
        return Bad("a picture button holds a picture number from 0 to 254, or -");
      }
      article.buttons[b] = static_cast<uint8_t>(picture);
    }
    for (const PictureArticle& other : *catalogue_.pictures) {
      if (other.page == article.page && other.entry == article.entry && other.sub == article.sub) {
        return Bad("this article's pictures are given twice");
      }
    }
    catalogue_.pictures->push_back(article);
    return true;
  }

  // Puts the field's name before the converter's reason, as in "the title is not valid UTF-8".
  bool Text(std::string_view utf8, const char* what, std::string& cp437_text) {
    std::string why;
    if (!ToCp437(utf8, cp437_text, why)) return Bad(std::string("the ") + what + " " + why);
    return true;
  }

  std::string_view file_;
  Catalogue& catalogue_;
  std::string message_;
  int line_ = 0;
  int page_ = 0;
  // Also the number of entries read on this page, which is how EndPage uses it.
  int next_entry_ = 0;
  // The sub-list that item lines now go to, or 0 when the last entry has none.
  int open_list_ = 0;
  bool shared_ = false;
  int next_item_ = 1;
  std::map<int, int> list_lines_;  // the line that gave a list its items
};

// Every code as its glyph, control codes too, so that no text breaks the line.
std::string Utf8Of(std::string_view cp437_text) {
  std::string out;
  for (char c : cp437_text) cp437::AppendUtf8(out, cp437::ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

void AppendPictures(std::string& out, const PictureArticle& article) {
  out += "pictures " + std::to_string(article.page) + " " + std::to_string(article.entry) + " " +
         std::to_string(article.sub) + " |";
  for (uint8_t button : article.buttons) {
    out += button == kNoPicture ? std::string(" -") : " " + std::to_string(button);
  }
  out += "\n";
}

}  // namespace

// Reads into a local catalogue, so the caller's stays as it was when the text has a fault.
bool ParseCatalogueText(std::string_view text, std::string_view file_name, Catalogue& catalogue,
                        std::string& error) {
  Catalogue read;
  TextReader reader(file_name, read);
  if (!reader.Read(text, error)) return false;
  catalogue = std::move(read);
  return true;
}

std::string FormatCatalogueText(const Catalogue& catalogue) {
  std::string out =
      "# The table of contents of a ZORBANT issue: six menu pages of 14 entries (entries 0 to 6\n"
      "# are the left column, 7 to 13 the right), sub-lists of up to five items.\n";
  // Indexed by list number, with 0 unused. A list's items are written under the first entry that
  // names it, the one place where the reader takes them.
  bool listed[kSubLists + 1] = {};
  for (int page = 1; page <= kCataloguePages; ++page) {
    out += "\npage " + std::to_string(page) + "\n";
    for (int entry = 0; entry < kEntriesPerPage; ++entry) {
      const int list = catalogue.ListId(page, entry);
      out += "entry " + std::to_string(entry);
      if (list != 0) out += " list " + std::to_string(list);
      out += " | " + Utf8Of(catalogue.Title(page, entry)) + "\n";
      // A list number above kSubLists would index past the end of listed.
      if (list == 0 || list > kSubLists || listed[list]) continue;
      listed[list] = true;
      // Empty items at the end are dropped, but those in between stay, since the reader wants the
      // numbers without gaps: "A", "", "B", "", "" gives items 1 to 3, with "item 2 |" in the
      // middle.
      int last = kItemsPerList;
      while (last > 0 && catalogue.Item(list, last).empty()) --last;
      for (int item = 1; item <= last; ++item) {
        const std::string_view text = catalogue.Item(list, item);
        out += "  item " + std::to_string(item) + " |" +
               (text.empty() ? std::string() : " " + Utf8Of(text)) + "\n";
      }
    }
  }
  if (catalogue.pictures) {
    out += "\n";
    if (catalogue.pictures->empty()) out += "pictures none\n";
    for (const PictureArticle& article : *catalogue.pictures) AppendPictures(out, article);
  }
  return out;
}

}  // namespace formats
