/*
 * Builds the damaged, endless and misleading inputs in two stages: single files first, then whole
 * issue directories, each made by copying the fixture issue and spoiling the copy. The order
 * counts, since one of the issues links to a picture from the first stage. Small helpers assemble
 * PNG files chunk by chunk, so that a header, a length or a checksum can lie while the rest stays
 * well formed. Random content comes from generators with fixed seeds, so each run gets the same
 * bytes. The paths are gathered in one structure, which also carries the catalogue and the full
 * device.
 */
#include "hostile_corpus.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "fixture_issue.h"
#include "kit/formats.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

// Keeps the low eight bits of each number drawn. The generator is shared by its callers, so a new
// call placed between others changes the bytes of every file made after it.
Bytes Random(std::mt19937& random, size_t size) {
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// Most significant byte first, as PNG wants its numbers: 320 is 0x140 and becomes 00 00 01 40.
void Append32(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. With good_crc
// false the checksum is inverted bit by bit, so it is certain to be wrong. The type must have at
// least four characters.
void Chunk(Bytes& png, const char* type, const Bytes& data, bool good_crc = true) {
  Append32(png, static_cast<uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  const uint32_t crc =
      static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
  Append32(png, good_crc ? crc : ~crc);
}

// A PNG whose header says width x height and whose data is `rows` compressed as given.
Bytes Png(uint32_t width, uint32_t height, uint8_t colour_type, const Bytes& rows,
          bool good_crc = true) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  Append32(header, width);
  Append32(header, height);
  // Bit depth 8, the colour type, then zero for compression, filter and interlace, the last
  // meaning no interlacing.
  header.insert(header.end(), {8, colour_type, 0, 0, 0});
  // good_crc reaches the header chunk only; the later chunks always get a right checksum.
  Chunk(png, "IHDR", header, good_crc);
  // Colour type 3 needs a palette before the image data. This one has 16 entries, so the rows may
  // use the indices 0 to 15.
  if (colour_type == 3) Chunk(png, "PLTE", Bytes(3 * 16, 0x80));
  // compressBound gives the worst case; compress then sets size to the bytes really used, and the
  // buffer is cut down to that.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  Bytes packed(size);
  compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
  packed.resize(size);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

void AddFiles(const TempDir& dir, std::vector<std::string>& files) {
  std::mt19937 random(16);
  auto add = [&](const std::string& name, const Bytes& bytes) {
    files.push_back(dir.Write("corpus/files/" + name, bytes));
  };
  add("empty", {});
  add("one", {0xFF});
  for (size_t size : {7u, 1000u, 3072u, 19845u, 65000u, 65001u, 153648u, 300000u}) {
    add("random-" + std::to_string(size), Random(random, size));
  }

  // Good files of every kind, and their lying or cut variants.
  S13Picture s13;
  s13.pixels = Random(random, 64000);
  add("good.s13", EncodeS13(s13));
  PlanarPicture planar;
  planar.pixels.assign(640 * 480, 3);
  add("good.new", EncodePlanar(planar));
  BclPicture bcl;
  bcl.width = 320, bcl.height = 200;
  bcl.pixels = Random(random, 64000);
  Bytes bcl_bytes = EncodeBcl(bcl);
  add("good.bcl", bcl_bytes);
  bcl_bytes[4] = bcl_bytes[5] = bcl_bytes[6] = bcl_bytes[7] = 0xFF;  // 65536 x 65536, no data
  bcl_bytes.resize(800);
  add("huge-size.bcl", bcl_bytes);
  add("uview1.fnt", EncodeReaderFont(ReaderFont{}));
  LevelFile levels;
  levels.levels.resize(41);
  add("levels.dat", EncodeLevels(levels));
  Article article;
  // Breaks two limits at once: the reader takes 1001 records and a line holds 60 characters,
  // against 1003 records of 255 here.
  article.records.resize(1003);
  for (ArticleRecord& record : article.records) record.text.assign(255, 'x'), record.length = 255;
  add("long.dat", EncodeArticle(article));
  // Two zero bytes make an empty record, so this is an article of 300000 records without any text.
  add("zero-records.dat", Bytes(600000, 0));

  // PNGs: a header that claims gigapixels, one pixel too wide, broken checksums and cuts.
  add("huge.png", Png(16384, 16384, 6, Bytes(8, 0)));
  // 0x7FFFFFFF is the greatest width PNG allows, so the header is legal and one more added to the
  // width would overflow a signed 32-bit number.
  add("widest.png", Png(0x7FFFFFFF, 1, 0, Bytes(8, 0)));
  add("zero.png", Png(0, 0, 0, {}));
  // A row is one filter byte and its pixels, 1 + 641 = 642 bytes, so the data is right and only
  // the width is unusual.
  add("641.png", Png(641, 1, 0, Bytes(642, 0)));
  add("bad-crc.png", Png(320, 200, 0, Bytes(201 * 321, 0), false));
  Bytes rgba_rows;
  for (int y = 0; y < 480; ++y) {
    // Each row starts with its filter byte, and 0 means the pixels are stored as they are. Random
    // pixels hardly compress: 480 rows of 1 + 640 * 4 bytes are 1229280 bytes, so the file stays
    // larger than 1 MiB.
    rgba_rows.push_back(0);
    const Bytes row = Random(random, 640 * 4);
    rgba_rows.insert(rgba_rows.end(), row.begin(), row.end());
  }
  add("noise-640x480.png", Png(640, 480, 6, rgba_rows));
  Bytes noise_s13;
  for (int y = 0; y < 200; ++y) {
    noise_s13.push_back(0);
    const Bytes row = Random(random, 320 * 4);
    noise_s13.insert(noise_s13.end(), row.begin(), row.end());
  }
  add("noise-320x200.png", Png(320, 200, 6, noise_s13));
  Bytes cut = Png(320, 200, 6, noise_s13);
  // The pixel data makes up nearly the whole file, so half of it ends inside the IDAT chunk, whose
  // length promises more than follows, and there is no IEND.
  cut.resize(cut.size() / 2);
  add("cut.png", cut);
  Bytes indexed_rows;
  // The comma keeps both steps in the loop: first the filter byte, then 128 pixels of index 15,
  // the last entry of the 16-colour palette.
  for (int y = 0; y < 192; ++y)
    indexed_rows.push_back(0), indexed_rows.resize(indexed_rows.size() + 128, 15);
  add("font-size.png", Png(128, 192, 3, indexed_rows));
  Bytes text_chunk = Png(320, 200, 0, Bytes(201 * 321, 0));
  // A text chunk claiming 2 GB right after the header.
  Bytes lying = Bytes(text_chunk.begin(), text_chunk.begin() + 33);
  // 33 bytes are the signature (8) and the whole IHDR chunk (4 + 4 + 13 + 4). After them come a
  // length of 2147483632 and a chunk type, and then the file ends.
  Append32(lying, 0x7FFFFFF0);
  lying.insert(lying.end(), {'z', 'T', 'X', 't'});
  add("lying-chunk.png", lying);
  // Text and profile chunks that inflate to 64 MB each.
  Bytes bomb = Png(320, 200, 0, Bytes(201 * 321, 0));
  // Keeps the signature and the header, so the chunks added below come before the image data. The
  // tail, cut at the same 33 bytes, then supplies IDAT and IEND.
  bomb.resize(33);
  uLongf packed_size = compressBound(64 << 20);
  Bytes packed(packed_size);
  // 64 << 20 is 67108864 zero bytes. Deflate shrinks such a run about a thousandfold, so the file
  // stays small and only inflating it costs memory.
  compress2(packed.data(), &packed_size, Bytes(64 << 20, 0).data(), 64 << 20, 9);
  packed.resize(packed_size);
  for (const char* type : {"zTXt", "iCCP"}) {
    // Both chunk types begin alike: a keyword, here "k", its closing zero byte, and compression
    // method 0, followed by the compressed stream.
    Bytes data = {'k', 0, 0};
    data.insert(data.end(), packed.begin(), packed.end());
    Chunk(bomb, type, data);
  }
  const Bytes tail = Png(320, 200, 0, Bytes(201 * 321, 0));
  bomb.insert(bomb.end(), tail.begin() + 33, tail.end());
  add("inflating-chunks.png", bomb);

  // Text forms: control bytes, bad UTF-8, numbers past every range, endless lines.
  add("controls.txt", Text("Zeile\x01\x02\x1b[31m rot\x7f\n" + std::string(2, '\0') + "\n"));
  // C3 and F0 announce longer sequences but are followed by 28, which is no continuation byte; FF
  // and FE do not occur in UTF-8 at all.
  add("bad-utf8.txt", Text("\xC3\x28 \xF0\x28\x8C\x28 \xFF\xFE\n"));
  add("braces.txt", Text(std::string(100000, '{')));
  // 4294967296 is 2^32, one more than 32 bits hold, and 300 is more than one byte holds. The
  // longer numbers overflow 64 bits too, the last with 100000 digits.
  add("numbers.txt", Text("{4294967296}{99999999999999999999}{ink 99999999999}\n"
                          "level 99999999999\nfirst 300\nunused1 " +
                          std::string(100000, '9') + "\n"));
  add("levels-trailing.txt", Text("level 0\ntrailing " + std::string(3000000, 'F') + "\n"));
  // 3 << 20 is 3145728 bytes, below the 4 MiB limit for source files, so size alone need not stop
  // it. The next file has the same size but consists of empty lines.
  add("long-line.txt", Text(std::string(3 << 20, 'A')));
  add("many-lines.txt", Text(std::string(3 << 20, '\n')));
  const std::string levels_text = FormatLevelsText(levels);
  add("levels.txt", Text(levels_text));
  std::string many_levels;
  for (int i = 0; i < 2000; ++i) many_levels += "level " + std::to_string(i) + "\n";
  add("level-headers.txt", Text(many_levels));
  add("crlf.txt", Text("Hallo\r\n\r\n{ink 9}Welt\r\n"));

  // Names that are not plain files.
  const std::string base = dir / "corpus/files/";
  fs::create_directories(base + "a-directory");
  files.push_back(base + "a-directory");
  // The target is resolved from the link's own directory, so "loop" leads to itself, and opening
  // it fails with too many levels of links.
  fs::create_symlink("loop", base + "loop");
  files.push_back(base + "loop");
  fs::create_symlink("nowhere", base + "dangling");
  files.push_back(base + "dangling");
  files.push_back(base + "missing");
  // Sparse: they take no disk, and a reader that trusts them takes gigabytes.
  for (const auto& [name, size] :
       {std::pair<std::string, std::uintmax_t>{"sparse-2G", std::uintmax_t{2} << 30},
        {"sparse-100M", std::uintmax_t{100} << 20},
        {"sparse-limit", std::uintmax_t{1} << 20},
        {"sparse-limit-plus-one", (std::uintmax_t{1} << 20) + 1}}) {
    // add creates the empty file and lists it; the resize then stretches it. 1 << 20 bytes is
    // exactly the 1 MiB limit, and the file with one byte more is the smallest that goes over it.
    add(name, {});
    fs::resize_file(base + name, size);
  }
  for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
    if (fs::exists(device)) files.push_back(device);
  }
}

// A copy of the fixture issue, changed by `change` (which gets the issue's directory).
template <typename Change>
std::string Issue(const TempDir& dir, const std::string& name, Change change) {
  const std::string target = dir / ("corpus/issues/" + name);
  fs::create_directories(target);
  // The target directory exists already, so the contents of the issue land directly in it. The
  // fixture must have been written before the first call.
  fs::copy(dir / "issue", target, fs::copy_options::recursive);
  change(target);
  return target;
}

// The files that several of the issues below spoil. Each must exist in the fixture, because
// resizing or measuring a missing file throws and ends the setup. Others, such as seite2.s13, stay
// good in those issues.
const char* const kIssueFiles[] = {"pics/layout0.s13", "pics/seite1.s13",  "pics/seite6.s13",
                                   "pics/layout4.s13", "pics/layout5.s13", "pics/spiel.s13",
                                   "pics/layout1.new", "data/uview1.fnt",  "data/levels.dat",
                                   "pics/P000.bcl",    "pics/P010.bcl",    "texte/A00-0.dat",
                                   "texte/B04-1.dat"};

void AddIssues(const TempDir& dir, HostileCorpus& corpus) {
  WriteFixtureIssue(dir);
  corpus.catalogue = dir / "catalog.txt";
  // A generator apart from the one for the single files, so adding a file there does not change
  // these issues.
  std::mt19937 random(1616);
  auto& issues = corpus.issues;
  issues.push_back(dir / "issue");
  issues.push_back(Issue(dir, "sparse", [](const std::string& issue) {
    for (const char* file : kIssueFiles)
      fs::resize_file(issue + "/" + file, std::uintmax_t{2} << 30);
  }));
  issues.push_back(Issue(dir, "random", [&](const std::string& issue) {
    for (const char* file : kIssueFiles) {
      // random() % 3 - 1 is -1, 0 or 1, so a file of 3072 bytes becomes one of 3071, 3072 or 3073:
      // some sizes are right with nonsense inside, others miss by a single byte.
      const Bytes bytes = Random(random, fs::file_size(issue + "/" + file) + random() % 3 - 1);
      WriteFile(issue + "/" + file, bytes);
    }
  }));
  issues.push_back(Issue(dir, "empty-files", [](const std::string& issue) {
    for (const char* file : kIssueFiles) fs::resize_file(issue + "/" + file, 0);
  }));
  issues.push_back(Issue(dir, "directories", [](const std::string& issue) {
    for (const char* file : kIssueFiles) {
      // The name must be freed first, as a directory cannot be made where a file stands.
      fs::remove(issue + "/" + file);
      fs::create_directory(issue + "/" + file);
    }
  }));
  const std::string outside = dir / "corpus/files/good.s13";
  // Every listed name, the articles and the font among them, leads to the same good picture
  // outside the issue.
  issues.push_back(Issue(dir, "links-out", [&](const std::string& issue) {
    for (const char* file : kIssueFiles) {
      fs::remove(issue + "/" + file);
      fs::create_symlink(outside, issue + "/" + file);
    }
  }));
  issues.push_back(Issue(dir, "folders-out", [](const std::string& issue) {
    fs::remove_all(issue + "/pics");
    // Looking for a picture here means listing the root directory, and looking for an article
    // below means listing /dev.
    fs::create_symlink("/", issue + "/pics");
    fs::remove_all(issue + "/texte");
    fs::create_symlink("/dev", issue + "/texte");
  }));
  issues.push_back(Issue(dir, "loops", [](const std::string& issue) {
    fs::remove_all(issue + "/texte");
    fs::create_symlink("texte", issue + "/texte");
    fs::remove(issue + "/pics/seite1.s13");
    fs::create_symlink("seite1.s13", issue + "/pics/seite1.s13");
    // ".." is the issue itself, so a walk that follows links goes through data/up/data/up without
    // end.
    fs::create_symlink("..", issue + "/data/up");
  }));
  issues.push_back(Issue(dir, "devices", [](const std::string& issue) {
    fs::remove(issue + "/pics/seite2.s13");
    fs::create_symlink("/dev/zero", issue + "/pics/seite2.s13");
    fs::remove(issue + "/texte/A00-0.dat");
    const std::string fifo = issue + "/texte/A00-0.dat";
    mkfifo(fifo.c_str(), 0600);  // nobody writes: a reader that opens it waits forever
  }));
  issues.push_back(Issue(dir, "cases", [](const std::string& issue) {
    // A search that ignores case now has two answers for P000.bcl: the real picture and a copy of
    // an S13 file. The whole folder is then doubled as PICS, where seite3.s13 has only 10 bytes
    // while the one in pics is good. The names stay apart only on a file system that tells case.
    fs::rename(issue + "/pics/P000.bcl", issue + "/pics/p000.bcl");
    fs::copy_file(issue + "/pics/layout0.s13", issue + "/pics/P000.BCL");
    fs::copy(issue + "/pics", issue + "/PICS", fs::copy_options::recursive);
    WriteFile(issue + "/PICS/seite3.s13", Bytes(10, 0));
  }));
  fs::create_directories(dir / "corpus/issues/empty");
  issues.push_back(dir / "corpus/issues/empty");
  issues.push_back(dir / "corpus/files/good.s13");  // a file, not a directory
  issues.push_back(dir / "corpus/issues/missing");
  issues.push_back("/");
}

}  // namespace

HostileCorpus MakeHostileCorpus(const TempDir& dir, const std::vector<std::string>& extra) {
  HostileCorpus corpus;
  AddFiles(dir, corpus.files);
  AddIssues(dir, corpus);
  corpus.full_device = TestDevice(dir, "full", 1, 7);
  for (const std::string& directory : extra) {
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty walk instead of an
    // exception. These files are added last, so the first entry of the list is still the empty
    // file.
    for (const auto& entry : fs::recursive_directory_iterator(directory, ec)) {
      if (entry.is_regular_file()) corpus.files.push_back(entry.path().string());
    }
  }
  return corpus;
}

}  // namespace kit::test
