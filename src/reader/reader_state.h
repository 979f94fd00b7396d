// The article reader's state: lives for the whole run, valid while an article is open.
#pragma once
#include <cstdint>
#include <string>

constexpr uint32_t kLineSlotBytes = 61;  // the length byte and 60 text bytes
constexpr uint32_t kLineTextBytes = 60;
constexpr uint32_t kLineSlots = 1001;                                 // lines 0 to 1000
constexpr uint32_t kArticleLinesBytes = kLineSlots * kLineSlotBytes;  // 61061
constexpr uint32_t kReaderFontBytes = 3073;  // 256 glyphs of 12 rows, and one spare byte
constexpr uint32_t kGlyphRows = 12;
constexpr uint8_t kNoPicture = 255;
constexpr int kPictureButtonCount = 5;

// The article's lines, one 61-byte slot each: taken when the reader opens, given back on close.
extern uint8_t* ArticleLines;
// Index of the article's last line.
extern uint16_t LastLine;
// The 8x12 glyphs of the reader's text, taken and given back with ArticleLines.
extern uint8_t* ReaderFont;

// Index of the lowest line shown; lines BottomLine - 23 to BottomLine are on the screen.
extern uint16_t BottomLine;
// The pixel row just above the scroll thumb, its height in rows, and rows per line scrolled.
extern uint16_t ThumbTop;
extern uint16_t ThumbHeight;
extern double ThumbScale;

extern std::string ReaderTitle;
// The picture number behind each of the five buttons, kNoPicture for none.
extern uint8_t PictureButtons[kPictureButtonCount];
extern bool ReaderDone;

// Back to the start (see shell/reset_magazine.h).
void ResetReaderState();
