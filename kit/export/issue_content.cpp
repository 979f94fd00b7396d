/*
 * Gathers what an export shows of one issue into a single IssueContent. Each wanted file passes
 * through Reader, which either hands back its bytes and records its name, checksum and time, or
 * adds a line to the problems. The bytes are then decoded, and a file that is missing or damaged
 * costs just what depends on it while reading goes on. Decoded S13 pictures are kept until the end
 * of the picture work, because the composed shots need several at once. The details in about and
 * the catalogue's own sources are left at their defaults here.
 */
#include "kit/export/issue_content.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <tuple>

#include "kit/export/menu_pictures.h"
#include "kit/export/sha256.h"
#include "kit/issue_check.h"
#include "kit/issue_files.h"
#include "kit/picture_png.h"

namespace kit::exporter {

namespace {

// Pages count from 1 and entries from 0, so this is the first entry of the third page.
constexpr int kGamePage = 3, kGameEntry = 0;

// The S13 pictures the program reads, in the order an export lists them.
constexpr const char* kS13Names[] = {"seite1", "seite2",  "seite3",  "seite4",  "seite5",
                                     "seite6", "layout0", "layout4", "layout5", "spiel"};

// Holds a reference to the IssueContent it fills, so that object must outlive it.
class Reader {
 public:
  Reader(const std::string& directory, IssueContent& issue)
      : directory_(directory), issue_(issue) {}

  // The file's bytes, with its checksum noted; nothing (and a problem) when it is missing.
  std::optional<Bytes> Read(const std::string& relative, const std::string& consequence) {
    const IssueFile file = LocateIssueFile(directory_, relative);
    if (file.found == IssueFile::Found::kMissing) {
      // The consequence is worded as a clause to follow "so", giving lines such as
      // "pics/seite1.s13: missing, so its picture is left out".
      Problem(relative, "missing, so " + consequence);
      return std::nullopt;
    }
    if (file.found == IssueFile::Found::kOutside) {
      Problem(relative, std::string(kLinkOutside) + ", so " + consequence);
      return std::nullopt;
    }
    Bytes bytes;
    std::string reason;
    if (!ReadIssueFile(file, kIssueFileLimit, bytes, reason)) {
      Problem(relative, "cannot be read (" + reason + "), so " + consequence);
      return std::nullopt;
    }
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file.path, ec);
    // A time that cannot be had is passed over; the file itself is still used.
    if (!ec) {
      // The file clock may count from another epoch, so the time is converted to the system clock
      // first to give seconds since 1970.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
          std::chrono::file_clock::to_sys(written).time_since_epoch());
      issue_.newest_file_time = std::max<int64_t>(issue_.newest_file_time, seconds.count());
    }
    // Relies on the located path beginning with the directory exactly as it was given. The loop
    // then removes the slashes left in front, so a directory given with or without a slash at its
    // end yields the same name.
    std::string name = file.path.substr(directory_.size());
    while (!name.empty() && name.front() == '/') name.erase(0, 1);
    // Reached just when the bytes were read, so a file that later proves damaged is still listed
    // with its checksum.
    issue_.sources.push_back({name, bytes.size(), Sha256Hex(bytes)});
    // Set on success alone. After a failed Read the name of an earlier file is still here, so
    // callers ask for it only once they have the bytes.
    last_name_ = name;
    return bytes;
  }

  // The name, as the issue has it, of the file the last Read read ("pics/P000.BCL" where the
  // program asks for "pics/P000.bcl").
  const std::string& LastName() const { return last_name_; }

  // Takes the name within the issue, not a full path, since these lines are published.
  void Problem(const std::string& relative, const std::string& what) {
    issue_.problems.push_back(relative + ": " + what);
  }

 private:
  std::string directory_;
  IssueContent& issue_;
  std::string last_name_;
};

std::string Lower(std::string s) {
  // The unsigned char matters: tolower is undefined for negative values, which a plain char can
  // hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// P000.bcl .. P254.bcl in any case: the numbers of the article pictures in pics/.
std::vector<int> PictureNumbersPresent(const std::string& directory) {
  std::vector<int> numbers;
  for (const std::string& name : ListIssueDirectory(directory, "pics")) {
    const std::string lower = Lower(name);
    // The length is tested first, which makes the fixed positions below valid: one letter, three
    // digits, then the extension.
    if (lower.size() != 8 || lower[0] != 'p' || lower.substr(4) != ".bcl") continue;
    if (!std::all_of(lower.begin() + 1, lower.begin() + 4, [](char c) { return std::isdigit(c); }))
      continue;
    // "P007.BCL" gives "007" and so 7; stoi reads decimal, so leading zeros do no harm.
    const int number = std::stoi(lower.substr(1, 3));
    if (number <= 254) numbers.push_back(number);
  }
  // Sorting serves both unique here and the binary search in ReadIssueContent. Duplicates arise
  // where names differing in case, such as P007.bcl and p007.BCL, lie side by side.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// Returns the first match, or null. The pointer leads into the catalogue passed in and lasts no
// longer than that vector's contents.
const CatalogueEntry* EntryOf(const std::vector<CatalogueEntry>& catalogue, int page, int entry) {
  for (const CatalogueEntry& e : catalogue) {
    if (e.page == page && e.entry == entry) return &e;
  }
  return nullptr;
}

std::string EntryTitle(const CatalogueEntry& entry) {
  if (!entry.title.empty()) return entry.title;
  return "Seite " + std::to_string(entry.page) + ", Eintrag " + std::to_string(entry.entry);
}

void ReadArticles(const std::vector<CatalogueEntry>& catalogue,
                  const std::vector<formats::PictureArticle>& pictures, Reader& reader,
                  IssueContent& issue) {
  std::vector<ArticleRef> refs = ArticlesOpened(catalogue);
  // Compares page, then entry, then sub, so 2/1/3 comes before 2/2/0. The previous and next links
  // of the site rest on this order.
  std::sort(refs.begin(), refs.end(), [](const ArticleRef& a, const ArticleRef& b) {
    return std::tie(a.page, a.entry, a.sub) < std::tie(b.page, b.entry, b.sub);
  });
  for (const ArticleRef& ref : refs) {
    const std::string file = ArticleFileName(ref);
    const std::string relative = "texte/" + file;
    std::optional<Bytes> bytes = reader.Read(relative, "its article is left out");
    if (!bytes) continue;
    const std::vector<std::string> damage = CheckArticleFile(relative, *bytes);
    if (!damage.empty()) {
      // Relies on the check's lines starting with the file's name, a colon and a space. Those size
      // + 2 characters are cut off because Problem puts them in front again. Of several faults the
      // first is reported.
      reader.Problem(relative, "damaged (" + damage.front().substr(relative.size() + 2) +
                                   "), so its article is left out");
      continue;
    }
    Article article;
    std::string error;
    // The result is not tested, because the file has just passed CheckArticleFile.
    DecodeArticle(*bytes, article, error);
    ArticleView view;
    view.ref = ref;
    // Drops the four characters of the extension, so "C02-1.dat" becomes "C02-1".
    view.stem = file.substr(0, file.size() - 4);
    // Must be taken before the next Read replaces it.
    view.source = reader.LastName();
    const CatalogueEntry* entry = EntryOf(catalogue, ref.page, ref.entry);
    view.title = entry ? EntryTitle(*entry) : view.stem;
    if (entry && ref.sub > 0) {
      for (const CatalogueItem& item : entry->items) {
        // The item is found by its number, not its place in the list. If none matches, the text
        // stays empty.
        if (item.number == ref.sub) view.item = item.text;
      }
    }
    view.pictures = PicturesOfArticle(pictures, ref);
    view.lines = ShowArticle(article);
    issue.articles.push_back(std::move(view));
  }
}

}  // namespace

// Page, entry and sub must all match. Buttons without a picture are skipped, and a number used by
// two buttons appears twice.
std::vector<int> PicturesOfArticle(const std::vector<formats::PictureArticle>& pictures,
                                   const ArticleRef& ref) {
  std::vector<int> numbers;
  for (const formats::PictureArticle& article : pictures) {
    if (article.page != ref.page || article.entry != ref.entry || article.sub != ref.sub) continue;
    for (uint8_t button : article.buttons) {
      if (button != formats::kNoPicture) numbers.push_back(button);
    }
  }
  return numbers;
}

std::string PictureFileName(int number) {
  std::string digits = std::to_string(number);
  // Pads to three digits: 7 has one digit, so two zeros go in front. The min keeps the unsigned
  // subtraction from wrapping round for a number of more than three digits.
  return "pics/P" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits + ".bcl";
}

bool StartsGame(const CatalogueEntry& entry, const CatalogueItem& item) {
  // Items numbered below 2 under the game's entry do not start it and are treated like other
  // items.
  return entry.page == kGamePage && entry.entry == kGameEntry && item.number >= 2;
}

// Null means the article was not read or the menu opens none there. The pointer leads into
// issue.articles and is lost if that vector changes.
const ArticleView* FindArticle(const IssueContent& issue, const ArticleRef& ref) {
  for (const ArticleView& article : issue.articles) {
    if (article.ref.page == ref.page && article.ref.entry == ref.entry &&
        article.ref.sub == ref.sub) {
      return &article;
    }
  }
  return nullptr;
}

// The order of the steps fixes the order of the pictures, sources and problems in the result:
// fixed pictures first, then font and levels, then article pictures, and the articles last.
IssueContent ReadIssueContent(const std::string& issue_dir,
                              const std::vector<CatalogueEntry>& catalogue,
                              const std::vector<formats::PictureArticle>& pictures) {
  IssueContent issue;
  issue.catalogue = catalogue;
  Reader reader(issue_dir, issue);
  std::string error;

  // Keeps the decoded form beside the exported images, since the thumbnails and shots below are
  // composed from it.
  std::map<std::string, S13Picture> s13;
  for (const char* name : kS13Names) {
    const std::string relative = std::string("pics/") + name + ".s13";
    std::optional<Bytes> bytes = reader.Read(relative, "its picture is left out");
    if (!bytes) continue;
    S13Picture picture;
    if (!DecodeS13(*bytes, picture, error)) {
      reader.Problem(relative, "damaged (" + error + "), so its picture is left out");
      continue;
    }
    IndexedImage image;
    // The result is not tested because DecodeS13 has just accepted the same bytes.
    PictureToImage(PictureKind::kS13, *bytes, image, error);
    issue.pictures.push_back({reader.LastName(), name, std::move(image)});
    s13.emplace(name, std::move(picture));
  }
  for (int page = 1; page <= 6; ++page) {
    auto found = s13.find("seite" + std::to_string(page));
    if (found != s13.end()) issue.thumbnails[page - 1] = PageThumbnail(found->second);
  }

  if (std::optional<Bytes> bytes = reader.Read("pics/layout1.new",
                                               "the reader's background is left out and its "
                                               "colours are the adapter's defaults")) {
    PlanarPicture planar;
    if (DecodePlanar(*bytes, planar, error)) {
      issue.reader_palette = planar.palette;
      // Stays false when the file is missing or damaged, which tells users of the palette that it
      // holds no colours from the issue.
      issue.reader_palette_known = true;
      IndexedImage image;
      PictureToImage(PictureKind::kPlanar, *bytes, image, error);
      issue.pictures.push_back({reader.LastName(), "layout1", std::move(image)});
    } else {
      reader.Problem("pics/layout1.new",
                     "damaged (" + error + "), so the reader's background is left out");
    }
  }

  if (std::optional<Bytes> bytes =
          reader.Read("data/uview1.fnt", "the original look uses a stand-in font")) {
    ReaderFont font;
    if (DecodeReaderFont(*bytes, font, error)) {
      issue.reader_font = font;
    } else {
      reader.Problem("data/uview1.fnt", "damaged (" + error +
                                            "), so the original look uses a "
                                            "stand-in font");
    }
  }

  LevelFile levels;
  // Declared outside the block with the levels because the game's picture further down needs both.
  bool levels_known = false;
  if (std::optional<Bytes> bytes =
          reader.Read("data/levels.dat", "the game's picture shows no bricks")) {
    if (DecodeLevels(*bytes, levels, error)) {
      levels_known = true;
      issue.levels = static_cast<int>(levels.levels.size());
    } else {
      reader.Problem("data/levels.dat", "damaged (" + error +
                                            "), so the game's picture shows "
                                            "no bricks");
    }
  }

  auto game = s13.find("spiel");
  if (game != s13.end()) {
    auto page3 = s13.find("seite3");
    // Only the game's own picture is required. The first level is passed when the file was decoded
    // and holds at least one record, as levels[0] would not exist otherwise; null stands for a
    // missing level or page picture.
    issue.game_shot = GameStartShot(
        game->second, levels_known && !levels.levels.empty() ? &levels.levels[0] : nullptr,
        page3 != s13.end() ? &page3->second : nullptr);
  }
  auto sheet = s13.find("layout0");
  auto page1 = s13.find("seite1");
  // Unlike the other shots, the cover needs both of its pictures and is left out if either is
  // missing.
  if (sheet != s13.end() && page1 != s13.end()) {
    issue.cover = MenuPageShot(sheet->second, page1->second, 1, catalogue);
  }
  auto info = s13.find("layout4");
  if (info != s13.end()) {
    auto glyphs = s13.find("layout5");
    issue.info_shot = InfoShot(info->second, glyphs != s13.end() ? &glyphs->second : nullptr);
  }

  // Article pictures: every P###.bcl present, and a note for each one a picture button opens
  // that is not there.
  std::vector<int> numbers = PictureNumbersPresent(issue_dir);
  const std::vector<ArticleRef> opened = ArticlesOpened(catalogue);
  for (const formats::PictureArticle& buttons : pictures) {
    const bool in_catalogue = std::any_of(opened.begin(), opened.end(), [&](const ArticleRef& ref) {
      return ref.page == buttons.page && ref.entry == buttons.entry && ref.sub == buttons.sub;
    });
    // The picture table may name articles that this catalogue does not open; a missing picture
    // there is no loss and is not reported.
    if (!in_catalogue) continue;
    for (int n : PicturesOfArticle(pictures, {buttons.page, buttons.entry, buttons.sub})) {
      if (!std::binary_search(numbers.begin(), numbers.end(), n)) {
        reader.Problem(PictureFileName(n),
                       "missing, so its article shows no picture " + std::to_string(n));
      }
    }
  }
  // Goes through the pictures present, so one that no button opens is exported as well.
  for (int n : numbers) {
    const std::string relative = PictureFileName(n);
    std::optional<Bytes> bytes = reader.Read(relative, "its picture is left out");
    if (!bytes) continue;
    IndexedImage image;
    if (!PictureToImage(PictureKind::kBcl, *bytes, image, error)) {
      reader.Problem(relative, "damaged (" + error + "), so its picture is left out");
      continue;
    }
    // Characters 5 to 8 of "pics/P007.bcl" are "P007". This holds because the numbers are at most
    // 254 and so padded to exactly three digits.
    issue.pictures.push_back({reader.LastName(), relative.substr(5, 4), std::move(image)});
  }

  ReadArticles(catalogue, pictures, reader, issue);
  return issue;
}

}  // namespace kit::exporter
