// Small issues made in the test: article, font, background and picture files as raw bytes, and
// readings of the 640x480 planes.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless.h"

namespace reader_test {

using Bytes = std::vector<uint8_t>;

// One article record: length n, the record's second byte, then n scrambled text bytes. The
// second byte is the scrambled first character (a space for an empty line).
Bytes Record(std::string_view plain);
// A record exactly as given, with the stored second byte and stored text bytes.
Bytes RawRecord(uint8_t length, uint8_t second, const Bytes& stored_text);
Bytes ArticleBytes(const std::vector<std::string>& lines);
uint8_t Stored(uint8_t plain);

// The test font: every glyph but the space's has ink in every row, and no two rows alike.
uint8_t FontRow(uint8_t character, int row);
Bytes FontBytes();

// A BCL picture whose pixel (x, y) is pixel(x, y) and whose colour entry n is (n, n, n) mod 64.
Bytes BclBytes(uint16_t w, uint16_t h, const std::function<uint8_t(int, int)>& pixel);
// A planar background of one colour everywhere, with colour entries n = (n, 2n, 3n) mod 64.
Bytes PlanarBytes(uint8_t colour);

// The colour index (0 to 15) of pixel (x, y) of the 640x480 screen, from the four planes.
uint8_t PixelColour(const headless::Machine& machine, int x, int y);

// What the machine showed at one `state` command of a script.
struct Snapshot {
  std::string screen;
  uint8_t mode = 0;
  std::vector<uint8_t> linear;  // mode 13h's 64000 bytes
  std::array<uint8_t, 768> dac{};
  uint8_t pixel_mask = 0;
  int open_files = 0;
  int32_t heap_free = 0;
};
// The snapshots taken since the test began, in order.
std::vector<Snapshot>& Snapshots();
// The script line that takes one.
constexpr const char* kSnapshot = "state snapshot.json\n";

// Each test gets its own issue directory with the font in place.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // A fresh machine for the next case of a table, still watched.
  void ResetMachine();
  void TearDown() override;

  void WriteIssueFile(const std::string& relative, const Bytes& bytes);
  // Writes the lines as .\texte\A00-0.dat and opens it as RunReader does, without the loop:
  // buffers taken, font loaded, mode 12h on a blank screen, article read, thumb computed.
  void OpenArticle(const std::vector<std::string>& lines);
  // The plain text of line i as the reader holds it.
  std::string LineText(int line) const;

  headless::Machine machine;
  std::filesystem::path issue;
};

}  // namespace reader_test
