/*
 * Compares the reader's 640x480 screen pixel by pixel with colours computed from the test font.
 * Show writes a one-colour background, opens an empty article, sets the title and button globals
 * and then lets ShowReaderScreen draw from them. Layered works out the expected colour of a glyph
 * pixel independently of the drawing code. LoadPlanarPicture is also tested alone, with a
 * different pattern in each plane.
 */
#include <gtest/gtest.h>

#include "machine/vga.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "reader_fixture.h"

namespace reader_test {
namespace {

// The factor differs by plane, 3 to 6, so swapped planes or shifted bytes show up. Plane 1, offset
// 2 gives 2 x 4 + 1 = 9.
uint8_t PatternByte(int plane, int offset) {
  return static_cast<uint8_t>(offset * (plane + 3) + plane);
}

class ReaderScreenTest : public ReaderTest {
 protected:
  // The background file and the globals must be in place before ShowReaderScreen, which draws from
  // them.
  void Show(const std::string& title, std::array<uint8_t, 5> buttons, uint8_t background) {
    WriteIssueFile("pics/layout1.new", PlanarBytes(background));
    OpenArticle({});
    ReaderTitle = title;
    for (int b = 0; b < 5; ++b) PictureButtons[b] = buttons[b];
    ShowReaderScreen();
  }
  // The colour at (x, y) when glyph ch is ORed in colour over the background at rows from top.
  static uint8_t Layered(uint8_t background, int x, int y, uint8_t ch,
                         std::initializer_list<std::pair<int, uint8_t>> layers) {
    // Layers add bits and don't replace colours: label colour 10 over background 4 gives 14, and
    // title layers 13 and 11 together give 15.
    uint8_t colour = background;
    for (auto [top, layer_colour] : layers) {
      int r = y - top;
      if (r >= 0 && r < 12 && (FontRow(ch, r) & (0x80 >> (x % 8)))) colour |= layer_colour;
    }
    return colour;
  }
};

TEST_F(ReaderScreenTest, LoadsTheBackgroundColoursAndPlanes) {
  Bytes bytes;
  // All 48 components differ: entry 1, component 2 is 63 - 5 = 58.
  for (int i = 0; i < 48; ++i) bytes.push_back(static_cast<uint8_t>(63 - i));
  for (int plane = 0; plane < 4; ++plane) {
    for (int offset = 0; offset < 38400; ++offset) bytes.push_back(PatternByte(plane, offset));
  }
  WriteIssueFile("pics/layout1.new", bytes);
  machine::SetVideoMode(machine::kMode12h);
  LoadPlanarPicture(".\\pics\\layout1.new");
  for (int i = 0; i < 16; ++i) {
    // The BIOS default for mode 12h sends some colours, such as 6 and 8, to other DAC entries;
    // with register i holding i, colour i shows entry i of the file.
    EXPECT_EQ(machine.AttributeRegister(i), i) << "palette register " << i;
    for (int component = 0; component < 3; ++component) {
      EXPECT_EQ(machine.Dac(i, component), 63 - (3 * i + component)) << "entry " << i;
    }
  }
  for (int plane = 0; plane < 4; ++plane) {
    for (int offset = 0; offset < 38400; ++offset) {
      ASSERT_EQ(machine.Plane(plane)[offset], PatternByte(plane, offset)) << "plane " << plane;
    }
  }
  EXPECT_EQ(machine.PixelMask(), 0xFF);
  EXPECT_TRUE(machine.DisplayEnabled());
  EXPECT_EQ(machine.OpenFiles(), 0);
}

TEST_F(ReaderScreenTest, LabelsShowWhichButtonsHavePictures) {
  Show("", {1, 2, 3, 4, kNoPicture}, 4);
  for (int b = 1; b <= 5; ++b) {
    uint8_t label = b <= 4 ? 10 : 9;
    for (int y = 440; y < 468; ++y) {
      // The area reaches beyond the 8x12 glyph on every side, so stray ink next to a label fails
      // too.
      for (int x = 16 * b - 8; x < 16 * b + 16; ++x) {
        uint8_t expected = x >= 16 * b && x < 16 * b + 8
                               ? Layered(4, x, y, static_cast<uint8_t>('0' + b), {{448, label}})
                               : 4;
        ASSERT_EQ(PixelColour(machine, x, y), expected)
            << "button " << b << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(ReaderScreenTest, TheTitleIsDrawnInThreeLayers) {
  std::string title = "Der Titel hat 26 Zeichen.";
  title += "!";
  ASSERT_EQ(title.size(), 26u);
  Show(title, {kNoPicture, kNoPicture, kNoPicture, kNoPicture, kNoPicture}, 0);
  for (int y = 400; y < 422; ++y) {
    // Byte columns 20 to 47 give j = 0 to 27, one empty cell on either side of the 26 characters.
    for (int x = 160; x < 8 * 48; ++x) {
      int j = x / 8 - 20;  // character j from 1 in byte column 20 + j
      uint8_t expected = 0;
      if (j >= 1 && j <= 26) {
        expected =
            Layered(0, x, y, static_cast<uint8_t>(title[j - 1]), {{406, 13}, {405, 11}, {404, 14}});
      }
      ASSERT_EQ(PixelColour(machine, x, y), expected) << "at " << x << "," << y;
    }
  }
}

TEST_F(ReaderScreenTest, ALongTitleIsCutAtTheRightEdge) {
  // The title starts in byte column 21, so columns 21 to 79 hold 59 of the 70 characters.
  Show(std::string(70, 'W'), {kNoPicture, kNoPicture, kNoPicture, kNoPicture, kNoPicture}, 0);
  EXPECT_NE(PixelColour(machine, 8 * 79, 404), 0) << "the 59th character in the last column";
  // A 60th character would continue in byte column 0 of the next row.
  for (int y = 400; y < 422; ++y) {
    for (int x = 0; x < 168; ++x) ASSERT_EQ(PixelColour(machine, x, y), 0) << x << "," << y;
  }
}

TEST_F(ReaderScreenTest, AMissingFontGivesBlankText) {
  // Removed before OpenArticle, which loads the font.
  std::filesystem::remove(issue / "data/uview1.fnt");
  WriteIssueFile("pics/layout1.new", PlanarBytes(0));
  OpenArticle({"Text ohne Schrift", std::string(52, '#')});
  ReaderTitle = "Titel";
  PictureButtons[0] = 1;
  ShowReaderScreen();
  DrawArticle();
  for (int y = 0; y < 480; ++y) {
    // Stops at x = 560, left of the thumb in byte columns 71 to 75, which needs no font.
    for (int x = 0; x < 560; ++x) ASSERT_EQ(PixelColour(machine, x, y), 0) << x << "," << y;
  }
}

}  // namespace
}  // namespace reader_test
