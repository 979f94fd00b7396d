// What the display shows differently since the last present: video memory writes mark their
// rows and spans, colour and register changes mark everything, and what was taken is gone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "backends/headless/headless.h"
#include "machine/display.h"
#include "machine/text_screen.h"
#include "machine/vga.h"

namespace {

using machine::ScreenRect;

// The rectangles of the change after `write`, with everything before it taken.
std::vector<ScreenRect> ChangeAfter(uint8_t mode, const std::function<void()>& write,
                                    bool* whole = nullptr) {
  machine::SetVideoMode(mode);
  // The mode set marks the whole screen, so its change is taken here; otherwise it would hide what
  // write does.
  machine::TakeDisplayChange();
  write();
  const machine::DisplayChange change = machine::TakeDisplayChange();
  if (whole) *whole = change.whole;
  // Only the first count entries of the array belong to this change.
  return {change.rects.begin(), change.rects.begin() + change.count};
}

TEST(DisplayChange, AModeSetIsWholeAndATakeLeavesNothing) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  EXPECT_TRUE(machine::TakeDisplayChange().whole);
  EXPECT_TRUE(machine::TakeDisplayChange().Empty());
  machine::PeekVideo(100);
  // Reading the DAC data port moves the read position on, but no colour changes.
  machine::In(0x3C9);
  EXPECT_TRUE(machine::TakeDisplayChange().Empty()) << "reads change nothing";
}

TEST(DisplayChange, WritesMarkTheirRowsAndSpans) {
  headless::Machine machine;
  const struct {
    const char* name;
    uint8_t mode;
    std::function<void()> write;
    // Rectangles are x, y, width, height, in pixels even where a write covers a plane byte.
    std::vector<ScreenRect> rects;
  } cases[] = {
      {"one pixel",
       machine::kMode13h,
       [] { machine::PokeVideo(20 * 320 + 10, 1); },
       {{10, 20, 1, 1}}},
      {"a block across a row's end",
       machine::kMode13h,
       [] {
         const uint8_t bytes[3] = {1, 2, 3};
         // The first byte is the last pixel of row 5, the other two begin row 6. One rectangle has
         // to hold both ends, so it spans all 320 columns.
         machine::PokeVideoBlock(5 * 320 + 319, bytes, 3);
       },
       {{0, 5, 320, 2}}},
      {"a box and a line apart",
       machine::kMode13h,
       [] {
         // Rows 25 to 37 each span columns 1 to 102, so they join into one box of 102 by 13. The
         // pixels between the two sides are included, as a row keeps one span.
         for (int y = 25; y <= 37; ++y) {
           machine::PokeVideo(y * 320 + 1, 9);
           machine::PokeVideo(y * 320 + 102, 9);
         }
         // Row 157 does not touch the box, so it gets a rectangle of its own: 279 to 306 is 28
         // pixels.
         for (int x = 279; x < 307; ++x) machine::PokeVideo(157 * 320 + x, 9);
       },
       {{1, 25, 102, 13}, {279, 157, 28, 1}}},
      {"past the screen's end: cut",
       machine::kMode13h,
       [] {
         const uint8_t bytes[4] = {1, 2, 3, 4};
         // 63998 is pixel (318, 199); two bytes fit before 64000 and the other two mark nothing.
         machine::PokeVideoBlock(63998, bytes, 4);
       },
       {{318, 199, 2, 1}}},
      // The mode set leaves the memory cleared: writing zeros again changes nothing.
      {"a byte as it was", machine::kMode13h, [] { machine::PokeVideo(20 * 320 + 10, 0); }, {}},
      {"a block as it was but for its middle",
       machine::kMode13h,
       [] {
         const uint8_t bytes[8] = {0, 0, 5, 0, 6, 0, 0, 0};
         // Only the bytes at 102 and 104 differ. The span runs from the first to the last of them,
         // with the unchanged 103 inside.
         machine::PokeVideoBlock(3 * 320 + 100, bytes, 8);
       },
       {{102, 3, 3, 1}}},
      {"a plane byte as it was in the planes the map mask opens",
       machine::kMode12h,
       [] {
         // Port 3C4h selects sequencer register 2, the map mask, and 3C5h sets which planes the
         // following writes reach.
         machine::Out(0x3C4, 2);
         machine::Out(0x3C5, 0x01);
         machine::PokeVideo(80 + 1, 0xFF);  // plane 0 only
         // Taking the change in the middle of the write leaves only the later pokes for
         // ChangeAfter to report.
         machine::TakeDisplayChange();
         machine::Out(0x3C5, 0x01);
         machine::PokeVideo(80 + 1, 0xFF);  // as it is now
         machine::Out(0x3C5, 0x03);
         const uint8_t bytes[2] = {0, 0xFF};  // plane 1 differs in the second byte only
         // Offset 160 begins row 2. Its first byte stays 0 and the second becomes FFh, so pixels 8
         // to 15 are marked.
         machine::PokeVideoBlock(160, bytes, 2);
       },
       {{8, 2, 8, 1}}},
      {"a plane byte is eight pixels",
       machine::kMode12h,
       [] { machine::PokeVideo(80 + 1, 0xFF); },
       {{8, 1, 8, 1}}},
      {"the map mask shows nothing",
       machine::kMode12h,
       [] {
         // The mask only steers later writes; the pixels already in memory look the same.
         machine::Out(0x3C4, 2);
         machine::Out(0x3C5, 0x03);
       },
       {}},
      {"a colour loaded as it was",
       machine::kMode13h,
       [] {
         // Colour 0 is already black after the mode set, so loading three zeros leaves it as it
         // was.
         machine::Out(0x3C8, 0);
         for (int i = 0; i < 3; ++i) machine::Out(0x3C9, 0);
       },
       {}},
  };
  for (const auto& c : cases) {
    // Starts as true so that the check below fails unless ChangeAfter really stores the flag.
    bool whole = true;
    EXPECT_EQ(ChangeAfter(c.mode, c.write, &whole), c.rects) << c.name;
    EXPECT_FALSE(whole) << c.name;
  }
}

TEST(DisplayChange, ColoursRegistersAndTextMarkTheWholeScreen) {
  headless::Machine machine;
  const struct {
    const char* name;
    uint8_t mode;
    std::function<void()> change;
  } cases[] = {
      {"a DAC component", machine::kMode13h,
       [] {
         machine::Out(0x3C8, 7);
         // One component is enough: the mark must not wait for the green and blue that would
         // complete the colour.
         machine::Out(0x3C9, 63);
       }},
      {"the pixel mask", machine::kMode13h, [] { machine::Out(0x3C6, 0x0F); }},
      {"an attribute register", machine::kMode12h,
       [] {
         // Reading 3DAh makes the next write to 3C0h an index. Without it the index could be taken
         // as data, since both go through the same port.
         machine::In(0x3DA);
         machine::Out(0x3C0, 0x01);
         machine::Out(0x3C0, 0x3F);
       }},
      {"the display off", machine::kMode12h,
       [] {
         machine::In(0x3DA);
         // An index with bit 5 clear cuts the display off from the palette, which blanks the whole
         // picture without any write to video memory.
         machine::Out(0x3C0, 0x00);
       }},
      {"text", machine::kMode03h, [] { machine::text_screen::Put('A'); }},
  };
  for (const auto& c : cases) {
    bool whole = false;
    // The rectangles are ignored here, as a whole change covers the screen whatever they hold.
    ChangeAfter(c.mode, c.change, &whole);
    EXPECT_TRUE(whole) << c.name;
  }
}

// More separate runs of rows than rectangles: the last rectangle takes in the rest, and every
// written pixel is inside one of them.
TEST(DisplayChange, ManyRunsFitInTheRectanglesThereAre) {
  headless::Machine machine;
  std::vector<std::pair<int, int>> written;
  const std::vector<ScreenRect> rects = ChangeAfter(machine::kMode13h, [&written] {
    for (int i = 0; i < 20; ++i) {
      // The pixels lie nine rows apart, so no two runs can join, and their columns jump about: i =
      // 9 gives 333 % 320 = 13. The rectangle that takes in the rest has to widen as well as grow
      // downwards.
      const int x = (i * 37) % 320, y = i * 9;
      machine::PokeVideo(static_cast<uint32_t>(y * 320 + x), 1);
      written.emplace_back(x, y);
    }
  });
  EXPECT_EQ(rects.size(), static_cast<size_t>(machine::DisplayChange::kMaxRects));
  for (const auto& [x, y] : written) {
    bool inside = false;
    for (const ScreenRect& r : rects) {
      // Right and bottom edges are exclusive, and one rectangle containing the pixel is enough.
      inside |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    }
    EXPECT_TRUE(inside) << x << "," << y;
  }
}

}  // namespace
