/*
 * Builds the reader's input files as bytes and gives each test a directory to hold them, with a
 * machine that reads from it. SetUp registers TakeSnapshot as a state reporter and points
 * WatchedMachine at the test's machine; each report then copies the machine's state into the
 * Snapshots() list. OpenArticle sets up the reader's globals directly, for tests that draw without
 * running its loop. TearDown clears the pointers before the machine goes away.
 */
#include "reader_fixture.h"

#include <unistd.h>

#include <fstream>

#include "formats/article_scramble.h"
#include "machine/heap.h"
#include "machine/state_report.h"
#include "machine/vga.h"
#include "reader/article_file.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "screen/screen_name.h"

namespace reader_test {

uint8_t Stored(uint8_t plain) {
  return ScrambleArticleByte(plain);
}

// The length isn't compared with stored_text, so a test can make a record whose count and text
// disagree.
Bytes RawRecord(uint8_t length, uint8_t second, const Bytes& stored_text) {
  Bytes record;
  record.reserve(stored_text.size() + 2);
  record.push_back(length);
  record.push_back(second);
  for (uint8_t byte : stored_text) record.push_back(byte);
  return record;
}

// "Zeile 7" becomes 9 bytes: the length 7, the scrambled 'Z', then all 7 scrambled characters, 'Z'
// included. The length is one byte, so a line should have at most 255 characters.
Bytes Record(std::string_view plain) {
  Bytes text;
  for (char c : plain) text.push_back(Stored(static_cast<uint8_t>(c)));
  uint8_t second = text.empty() ? Stored(' ') : text[0];
  return RawRecord(static_cast<uint8_t>(plain.size()), second, text);
}

// Records follow each other with no count or separator, so only their lengths tell where the next
// begins. No lines give an empty file.
Bytes ArticleBytes(const std::vector<std::string>& lines) {
  Bytes bytes;
  for (const std::string& line : lines) {
    Bytes record = Record(line);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

uint8_t FontRow(uint8_t character, int row) {
  if (character == ' ') return 0;
  // The 81h sets the leftmost and rightmost pixels of the row. For 'A', row 0: 65 x 5 = 325 =
  // 145h, with 81h it is 1C5h, stored as C5h.
  return static_cast<uint8_t>((character * 5 + row * 37) | 0x81);
}

Bytes FontBytes() {
  Bytes font(3072);
  for (int c = 0; c < 256; ++c) {
    // Twelve bytes per glyph, top row first: 'A' starts at 12 x 65 = 780.
    for (int r = 0; r < 12; ++r) font[12 * c + r] = FontRow(static_cast<uint8_t>(c), r);
  }
  return font;
}

// w and h are the largest coordinates, stored high byte first; 319 becomes 01h 3Fh. The pixels
// start at 10 + 768 = 778.
Bytes BclBytes(uint16_t w, uint16_t h, const std::function<uint8_t(int, int)>& pixel) {
  Bytes bytes = {'B',
                 'C',
                 'L',
                 '1',
                 static_cast<uint8_t>(w >> 8),
                 static_cast<uint8_t>(w),
                 static_cast<uint8_t>(h >> 8),
                 static_cast<uint8_t>(h),
                 0,
                 0};
  for (int n = 0; n < 256; ++n) {
    for (int component = 0; component < 3; ++component) bytes.push_back(n % 64);
  }
  for (int y = 0; y <= h; ++y) {
    for (int x = 0; x <= w; ++x) bytes.push_back(pixel(x, y));
  }
  return bytes;
}

Bytes PlanarBytes(uint8_t colour) {
  Bytes bytes;
  for (int n = 0; n < 16; ++n) {
    bytes.push_back(n % 64);
    bytes.push_back((2 * n) % 64);
    bytes.push_back((3 * n) % 64);
  }
  for (int plane = 0; plane < 4; ++plane) {
    // One plane is 80 x 480 = 38400 bytes. Colour 4 has only bit 2 set, so plane 2 is all FFh and
    // the others 0.
    bytes.insert(bytes.end(), 38400, (colour >> plane) & 1 ? 0xFF : 0x00);
  }
  return bytes;
}

uint8_t PixelColour(const headless::Machine& machine, int x, int y) {
  uint8_t colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    // Bit 7 is the leftmost pixel of a byte: (17, 448) is in byte 448 x 80 + 2 = 35842 under mask
    // 40h.
    uint8_t byte = machine.Plane(plane)[y * 80 + x / 8];
    if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

namespace {

// A reporter is handed just the report, so it finds the machine through this pointer.
const headless::Machine* WatchedMachine = nullptr;

void TakeSnapshot(machine::StateReport&) {
  if (!WatchedMachine) return;
  const headless::Machine& machine = *WatchedMachine;
  Snapshot snapshot;
  snapshot.screen = ActiveScreen();
  snapshot.mode = machine.Mode();
  snapshot.linear.assign(machine.LinearMemory(), machine.LinearMemory() + 64000);
  // Three components per entry: i = 5 is component 2 of entry 1.
  for (int i = 0; i < 768; ++i) snapshot.dac[i] = machine.Dac(i / 3, i % 3);
  snapshot.pixel_mask = machine.PixelMask();
  snapshot.open_files = machine.OpenFiles();
  snapshot.heap_free = machine.HeapFree();
  Snapshots().push_back(std::move(snapshot));
}

}  // namespace

std::vector<Snapshot>& Snapshots() {
  static std::vector<Snapshot> snapshots;
  return snapshots;
}

void ReaderTest::SetUp() {
  machine::AddStateReporter(TakeSnapshot);
  WatchedMachine = &machine;
  Snapshots().clear();

  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Names of parameterised tests contain slashes, which would split the directory name.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  issue = std::filesystem::path(testing::TempDir()) /
          ("zorbant_reader_" + std::to_string(getpid())) / name;
  std::filesystem::remove_all(issue);
  for (const char* dir : {"texte", "pics", "data"})
    std::filesystem::create_directories(issue / dir);
  WriteIssueFile("data/uview1.fnt", FontBytes());
  machine.SetIssueDir(issue);
  machine.SetShotsDir(issue);
}

// Snapshots are kept, and so is the issue directory with the files written so far.
void ReaderTest::ResetMachine() {
  machine.Reset();  // powers on without reporters
  machine::AddStateReporter(TakeSnapshot);
}

// The two buffer pointers are globals and outlive the test, while the machine is a member and is
// destroyed after this.
void ReaderTest::TearDown() {
  WatchedMachine = nullptr;
  ArticleLines = nullptr;
  ReaderFont = nullptr;
  std::filesystem::remove_all(issue);
}

// Replaces an existing file. The directory must be there already; SetUp makes texte, pics and
// data.
void ReaderTest::WriteIssueFile(const std::string& relative, const Bytes& bytes) {
  std::ofstream out(issue / relative, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void ReaderTest::OpenArticle(const std::vector<std::string>& lines) {
  WriteIssueFile("texte/A00-0.dat", ArticleBytes(lines));
  // The buffer has to be there before ReadArticle fills it, and the article read before
  // ComputeThumb, which depends on its last line.
  ArticleLines = machine::HeapTake(kArticleLinesBytes);
  LoadReaderFont();
  machine::SetVideoMode(machine::kMode12h);
  ReadArticle(ArticleFileName(1, 0, 0));
  ComputeThumb();
  ThumbTop = 46;
  BottomLine = 23;
}

// Skips the first byte of the slot and returns the full text width, whatever the line's own
// length.
std::string ReaderTest::LineText(int line) const {
  const uint8_t* text = ArticleLines + line * kLineSlotBytes + 1;
  return std::string(reinterpret_cast<const char*>(text), kLineTextBytes);
}

}  // namespace reader_test
