/*
 * Checks the files of an issue and gathers the problems as lines of text. CheckIssue makes the
 * list of expected files, locates and reads each one, and passes its bytes to the checker for its
 * format. A checker first runs the decoder and reports its error; data that decodes is then held
 * against the limits of the program that shows it, such as palette levels, picture size, line
 * count or number of levels. The checkers work on bytes alone and keep no state, so they can also
 * be used for a single file.
 */
#include "kit/issue_check.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "kit/formats.h"
#include "kit/issue_files.h"

namespace kit {

namespace {

constexpr int kPlayedLevels = 41;      // the game asks for levels 0 to 40
constexpr size_t kReaderLines = 1001;  // the reader's line buffer
constexpr size_t kLineBytes = 60;
constexpr int kViewerWidth = 320, kViewerHeight = 200;
// The pictures that articles' picture buttons open.

// The adapter keeps six bits of a colour level; a larger value shows as another colour.
void CheckPaletteLevels(const std::string& name, std::span<const uint8_t> palette,
                        size_t file_offset, std::vector<std::string>& problems) {
  // Stops at the first bad level, so a wholly wrong palette gives one line and not hundreds. Three
  // bytes make an entry: index 7 is the green of entry 2.
  for (size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] > 63) {
      problems.push_back(name + ": palette entry " + std::to_string(i / 3) + " (offset " +
                         std::to_string(file_offset + i) + ") has the level " +
                         std::to_string(palette[i]) + ", above the adapter's 63");
      return;
    }
  }
}

// The cast matters: toupper is undefined for negative values, which a plain char above 127 can be.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Takes a letter A to F, two digits from 00 to 13, a dash, a digit 0 to 5 and ".dat", in either
// case. "b07-3.dat" passes, "b14-0.dat" does not. The size is tested first, so the indexing stays
// inside the string.
bool IsArticleName(const std::string& name) {
  const std::string n = Upper(name);
  return n.size() == 9 && n[0] >= 'A' && n[0] <= 'F' && std::isdigit(n[1]) && std::isdigit(n[2]) &&
         (n[1] - '0') * 10 + (n[2] - '0') <= 13 && n[3] == '-' && n[4] >= '0' && n[4] <= '5' &&
         n.substr(5) == ".DAT";
}

}  // namespace

// Without palette_shown the colour levels go unchecked, and only the decoder's findings count.
std::vector<std::string> CheckS13File(const std::string& name, std::span<const uint8_t> bytes,
                                      bool palette_shown) {
  std::vector<std::string> problems;
  S13Picture picture;
  std::string error;
  if (!DecodeS13(bytes, picture, error)) {
    problems.push_back(name + ": " + error);
  } else if (palette_shown) {
    CheckPaletteLevels(name, picture.palette, 0, problems);
  }
  return problems;
}

std::vector<std::string> CheckPlanarFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::vector<std::string> problems;
  PlanarPicture picture;
  std::string error;
  if (!DecodePlanar(bytes, picture, error)) {
    problems.push_back(name + ": " + error);
  } else {
    CheckPaletteLevels(name, picture.palette, 0, problems);
  }
  return problems;
}

std::vector<std::string> CheckFontFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::vector<std::string> problems;
  ReaderFont font;
  std::string error;
  if (!DecodeReaderFont(bytes, font, error)) problems.push_back(name + ": " + error);
  return problems;
}

std::vector<std::string> CheckBclFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::vector<std::string> problems;
  BclPicture picture;
  std::string error;
  if (!DecodeBcl(bytes, picture, error)) {
    problems.push_back(name + ": " + error);
    return problems;
  }
  // A picture that is too large is still decoded, so its palette is checked as well and both
  // problems can be reported.
  if (picture.width > kViewerWidth || picture.height > kViewerHeight) {
    problems.push_back(name + ": the picture is " + std::to_string(picture.width) + "x" +
                       std::to_string(picture.height) +
                       " pixels (size at offset 4), larger than the 320x200 the viewer shows");
  }
  // The palette follows 4 head bytes, 4 of size and 2 reserved ones, hence offset 10.
  CheckPaletteLevels(name, picture.palette, 10, problems);
  return problems;
}

std::vector<std::string> CheckArticleFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::vector<std::string> problems;
  Article article;
  std::string error;
  if (!DecodeArticle(bytes, article, error)) {
    problems.push_back(name + ": " + error);
    return problems;
  }
  size_t offset = 0, long_records = 0, first_long = 0, first_long_offset = 0, first_long_length = 0;
  for (size_t r = 0; r < article.records.size(); ++r) {
    const size_t length = article.records[r].text.size();
    // The counter goes up only for records that are too long, and the first of them is remembered.
    // With three such records the message names the first and adds "and 2 more records".
    if (length > kLineBytes && long_records++ == 0) {
      first_long = r, first_long_offset = offset, first_long_length = length;
    }
    // Two bytes stand before each record's text. After the loop the offset is where the whole
    // records end, which the message about a cut record uses.
    offset += 2 + length;
  }
  if (long_records) {
    std::string more =
        long_records > 1 ? " (and " + std::to_string(long_records - 1) + " more records)" : "";
    problems.push_back(name + ": record " + std::to_string(first_long) + " (offset " +
                       std::to_string(first_long_offset) + ") has the length " +
                       std::to_string(first_long_length) + ", more than the 60 a line holds" +
                       more);
  }
  if (article.records.size() > kReaderLines) {
    problems.push_back(name + ": " + std::to_string(article.records.size()) +
                       " records, the reader reads only the first 1001 (record 1001 at offset " +
                       std::to_string([&] {
                         // Records count from 0, so the first 1001 are 0 to 1000, and their summed
                         // lengths give the offset of record 1001. If all were empty that would be
                         // 2002.
                         size_t at = 0;
                         for (size_t r = 0; r < kReaderLines; ++r) {
                           at += 2 + article.records[r].text.size();
                         }
                         return at;
                       }()) +
                       " and after are never shown)");
  }
  if (!article.trailing.empty()) {
    // The first leftover byte is taken as the length of the cut record. With 5 bytes left and a
    // first byte of 20, the record needs 22 bytes but has 5.
    const size_t promised = article.trailing.size() >= 1 ? 2 + article.trailing[0] : 2;
    problems.push_back(name + ": the file ends inside record " +
                       std::to_string(article.records.size()) + " (offset " +
                       std::to_string(offset) + "), which needs " + std::to_string(promised) +
                       " bytes but has " + std::to_string(article.trailing.size()));
  }
  return problems;
}

std::vector<std::string> CheckLevelFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::vector<std::string> problems;
  LevelFile file;
  std::string error;
  if (!DecodeLevels(bytes, file, error)) {
    // The size in the message is 1 + 41 * 121 * 4 = 19845: the unread first byte and 41 levels of
    // 121 four-byte entries. It has to follow kPlayedLevels if that changes. More levels than
    // needed are no problem.
    problems.push_back(name + ": " + error);
  } else if (file.levels.size() < kPlayedLevels) {
    problems.push_back(name + ": the file holds " + std::to_string(file.levels.size()) +
                       " whole levels (it is " + std::to_string(bytes.size()) +
                       " bytes long), the game plays levels 0 to 40 and needs 19845 bytes");
  }
  return problems;
}

IssueCheckResult CheckIssue(const std::string& directory, const std::vector<ArticleRef>& articles,
                            bool extra_articles,
                            const std::vector<formats::PictureArticle>& picture_articles) {
  IssueCheckResult result;
  // Counts the file before looking for it, so missing and unreadable ones are in files_checked
  // too. Each of those gives one problem and never reaches the checker.
  auto check = [&](const std::string& relative, auto&& checker) {
    ++result.files_checked;
    const IssueFile file = LocateIssueFile(directory, relative);
    if (file.found == IssueFile::Found::kMissing) {
      result.problems.push_back(relative + ": missing");
      return;
    }
    if (file.found == IssueFile::Found::kOutside) {
      result.problems.push_back(relative + ": " + kLinkOutside);
      return;
    }
    Bytes bytes;
    std::string reason;
    if (!ReadIssueFile(file, kIssueFileLimit, bytes, reason)) {
      result.problems.push_back(relative + ": " + reason);
      return;
    }
    for (std::string& problem : checker(relative, bytes)) {
      result.problems.push_back(std::move(problem));
    }
  };
  // Makes a checker with the two parameters that check passes. The flag is captured by value
  // because the returned lambda outlives this call.
  auto s13 = [](bool palette_shown) {
    return [palette_shown](const std::string& name, std::span<const uint8_t> bytes) {
      return CheckS13File(name, bytes, palette_shown);
    };
  };
  check("pics/layout0.s13", s13(false));
  for (int page = 1; page <= 6; ++page) {
    check("pics/seite" + std::to_string(page) + ".s13", s13(true));
  }
  check("pics/layout4.s13", s13(true));
  check("pics/layout5.s13", s13(false));
  check("pics/spiel.s13", s13(true));
  check("pics/layout1.new", CheckPlanarFile);
  check("data/uview1.fnt", CheckFontFile);
  check("data/levels.dat", CheckLevelFile);

  // Pictures come from two sources, the buttons of articles and the directory. Upper-case names in
  // a set let a picture found in both be checked once, and give a fixed order.
  std::set<std::string> pictures;
  std::set<int> shown;
  for (const formats::PictureArticle& article : picture_articles) {
    for (uint8_t button : article.buttons) {
      if (button != formats::kNoPicture) shown.insert(button);
    }
  }
  for (int number : shown) {
    char name[16];
    // The number comes from a byte, so three digits always hold it: 7 becomes P007.BCL.
    std::snprintf(name, sizeof name, "P%03d.BCL", number);
    pictures.insert(name);
  }
  // Pictures that no button opens are checked too. One that a button names but the directory lacks
  // stays in the set and is reported as missing.
  for (const std::string& name : ListIssueDirectory(directory, "pics")) {
    const std::string upper = Upper(name);
    const bool numbered = upper.size() == 8 && upper[0] == 'P' && std::isdigit(upper[1]) &&
                          std::isdigit(upper[2]) && std::isdigit(upper[3]);
    if (numbered && upper.ends_with(".BCL")) pictures.insert(upper);
  }
  for (const std::string& picture : pictures) {
    // Only the three digits are kept; the name is put together again with a lower-case extension,
    // as it then appears in the messages.
    std::string name = "P" + picture.substr(1, 3) + ".bcl";
    check("pics/" + name, CheckBclFile);
  }

  std::set<std::string> names;
  for (const ArticleRef& ref : articles) names.insert(ArticleFileName(ref));
  // Adds article files that lie in the directory but are not among the given references. Files
  // with other names are passed over without a problem.
  if (extra_articles) {
    for (const std::string& name : ListIssueDirectory(directory, "texte")) {
      if (IsArticleName(name)) {
        std::string canonical = Upper(name);
        // The last four of the nine characters are the extension: "b07-3.DAT" becomes "B07-3.dat".
        // Spellings that differ only in case thus count as one file.
        canonical.replace(5, 4, ".dat");
        names.insert(canonical);
      }
    }
  }
  for (const std::string& name : names) check("texte/" + name, CheckArticleFile);
  return result;
}

}  // namespace kit
