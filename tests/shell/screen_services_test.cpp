// The small screen services: the retrace wait, the four-byte block copy, the palette upload and
// the picture loader.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "backends/headless/headless.h"
#include "machine/files.h"
#include "machine/vga.h"
#include "screen/screen_services.h"

namespace {

using headless::Machine;

// Runs the screen services on the headless machine in mode 13h and checks them by their effects on
// its clock, screen memory, colour registers and file state. Destination buffers are prefilled
// with a marker byte, so that bytes written past the expected end show up. The frame time below
// separates a wait that ends with the current retrace from one that has to run on to the end of
// the next.
constexpr uint64_t kFramePeriodUs = 14268;  // 1 / 70.086 Hz

class ScreenServicesTest : public testing::Test {
 protected:
  void SetUp() override { machine::SetVideoMode(machine::kMode13h); }
  Machine machine_;
};

TEST_F(ScreenServicesTest, WaitRetraceEndReturnsAtTheEndOfTheCurrentOrNextRetrace) {
  // Find the start of a retrace, then enter once inside it and once just after it.
  machine_.Run([&] {
    while (machine_.InRetrace()) WaitRetraceEnd();
    while (!machine_.InRetrace()) machine::In(0x3DA);
    // The loops above let a retrace in progress pass and then poll until the next one begins, so
    // nearly all of it still lies ahead here.
    const uint64_t retrace_start = machine_.NowUs();
    WaitRetraceEnd();
    const uint64_t inside = machine_.NowUs() - retrace_start;
    EXPECT_FALSE(machine_.InRetrace());
    EXPECT_LT(inside, 200u);  // the same retrace, two scan lines long

    // The previous call returned as a retrace ended, so this one has to sit through about a whole
    // frame.
    const uint64_t outside_start = machine_.NowUs();
    WaitRetraceEnd();
    const uint64_t outside = machine_.NowUs() - outside_start;
    EXPECT_FALSE(machine_.InRetrace());
    EXPECT_GT(outside, kFramePeriodUs - 200);
    EXPECT_LT(outside, kFramePeriodUs + 200);
  });
}

TEST_F(ScreenServicesTest, CopyLongsCopiesWholeUnitsOfFourOnly) {
  for (uint16_t count : {4, 7, 8, 13, 104}) {
    std::vector<uint8_t> source(120), destination(120, 0xEE);
    for (size_t n = 0; n < source.size(); ++n) source[n] = static_cast<uint8_t>(n + 1);
    CopyLongs(source.data(), destination.data(), count);
    // The remainder is dropped: a count of 7 copies 4 bytes and 13 copies 12.
    const size_t copied = count / 4 * 4;
    for (size_t n = 0; n < destination.size(); ++n) {
      EXPECT_EQ(destination[n], n < copied ? source[n] : 0xEE) << count << " byte " << n;
    }
  }
  std::vector<uint8_t> block(11, 0x42);
  // Of the 11 bytes, two units of four are copied, to offsets 63990 to 63997.
  CopyLongsToScreen(block.data(), 63990, 11);
  EXPECT_EQ(machine_.LinearMemory()[63997], 0x42);
  EXPECT_EQ(machine_.LinearMemory()[63998], 0);
}

TEST_F(ScreenServicesTest, SetPaletteSendsBytesAbove63UnchangedAndTheDacKeepsSixBits) {
  std::vector<uint8_t> palette(768);
  for (int n = 0; n < 768; ++n) palette[n] = static_cast<uint8_t>(n * 7);
  // A colour write index left elsewhere does not matter: every entry is addressed.
  machine::Out(0x3C8, 200);
  // One byte out of three leaves entry 200 half written. A palette sent without setting the index
  // first would carry on with that entry's green.
  machine::Out(0x3C9, 1);
  SetPalette(palette.data());
  for (int entry = 0; entry < 256; ++entry) {
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(machine_.Dac(entry, c), palette[3 * entry + c] & 63) << entry << "," << c;
    }
  }
  EXPECT_EQ(machine_.Dac(9, 1), (28 * 7) & 63);  // 196 arrives as 4, not clamped to 63
}

TEST_F(ScreenServicesTest, LoadS13PixelsKeepsThePixelsOnlyAndLeavesAMissingFileAlone) {
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("zorbant_s13_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "pics");
  machine_.SetIssueDir(dir);
  std::vector<uint8_t> file(65000);
  // The period 253 does not divide the 1000 header bytes, so the first pixel is 241 while the
  // first header byte is 0, and a header taken for pixels would be noticed.
  for (size_t n = 0; n < file.size(); ++n) file[n] = static_cast<uint8_t>(n % 253);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded.
  std::ofstream(dir / "pics" / "layout0.s13", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), 65000);
  std::ofstream(dir / "pics" / "short.s13", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), 1500);

  std::vector<uint8_t> buffer(64001, 0xEE);
  LoadS13Pixels(".\\pics\\layout0.s13", buffer.data(), 64000);
  for (size_t n = 0; n < 64000; ++n) ASSERT_EQ(buffer[n], file[1000 + n]) << n;
  EXPECT_EQ(buffer[64000], 0xEE);
  EXPECT_FALSE(machine::FileErrorPending());

  std::vector<uint8_t> shorter(64001, 0xEE);
  LoadS13Pixels(".\\pics\\short.s13", shorter.data(), 64000);
  for (size_t n = 0; n < 500; ++n) ASSERT_EQ(shorter[n], file[1000 + n]) << n;
  // The header passes through the caller's buffer and the pixels then overwrite it from the start.
  // With only 500 pixels in the file, header bytes 500 to 999 stay behind.
  for (size_t n = 500; n < 1000; ++n) ASSERT_EQ(shorter[n], file[n]) << n;
  EXPECT_EQ(shorter[1000], 0xEE);
  EXPECT_TRUE(machine::FileErrorPending());

  // Shorter than the header: its bytes stay at the start and no pixels follow.
  std::ofstream(dir / "pics" / "stub.s13", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), 600);
  std::vector<uint8_t> stub(64001, 0xEE);
  LoadS13Pixels(".\\pics\\stub.s13", stub.data(), 64000);
  for (size_t n = 0; n < 600; ++n) ASSERT_EQ(stub[n], file[n]) << n;
  for (size_t n = 600; n < stub.size(); ++n) ASSERT_EQ(stub[n], 0xEE) << n;

  std::vector<uint8_t> untouched(64001, 0xEE);
  LoadS13Pixels(".\\pics\\none.s13", untouched.data(), 64000);
  EXPECT_EQ(untouched, std::vector<uint8_t>(64001, 0xEE));
  // Counted after all four loads, so the complete, the cut short and the missing file must each
  // leave nothing open.
  EXPECT_EQ(machine::OpenFileCount(), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
