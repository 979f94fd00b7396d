// Where things lie on the 320x200 pictures: the layout sheet (layout0.s13) with the
// title glyphs, the pointer, the page markers, header and footer; the pieces cut from each
// menu page picture; the info screen's glyph sheet (layout5.s13); the game picture (spiel.s13).
// Authoring tools paint into these places and the checker reads from them.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kit {

struct Region {
  int x = 0, y = 0, width = 0, height = 0;
};

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// ---- Layout sheet.
// The 79 title glyph cells in sheet order, then the 8 further cells (code page 437 codes).
constexpr std::array<uint8_t, 79> kGlyphOrder = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5',
    '6', '7', '8', '9', '.', ',', ';', ':', '!', '?', '"', '+', '-', '*', '/', '[',
    ']', '(', ')', '>', '<', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k',
    'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z'};
constexpr std::array<uint8_t, 8> kGlyphOrderExtra = {132, 148, 129, 142, 153, 154, 225, 39};

constexpr int kTitleGlyphWidth = 4;
constexpr int kTitleGlyphHeight = 11;
// Cell i (1..79) of kGlyphOrder, and cell i (1..8) of kGlyphOrderExtra.
constexpr Region TitleGlyphCell(int i) {
  return {4 + 4 * (i - 1), 19, 4, 11};
}
constexpr Region TitleExtraGlyphCell(int i) {
  return {216 + 4 * (i - 1), 9, 4, 11};
}

constexpr Region kPointerRegion{201, 0, 8, 8};
constexpr Region kPageMarkerOnRegion{0, 32, 13, 3};
constexpr Region kPageMarkerOffRegion{13, 32, 13, 3};
constexpr Region kHeaderRegion{0, 36, 320, 41};  // shown as screen rows 0..40
constexpr Region kFooterRegion{0, 77, 320, 47};  // shown as screen rows 153..199

// ---- Menu page pictures (seite1..6.s13).
constexpr Region kThumbnailRegion{0, 0, 110, 111};
constexpr Region kTitleBandRegion{111, 0, 104, 15};
constexpr Region kItemBandRegion{215, 0, 97, 15};

// ---- Info screen glyph sheet (layout5.s13): 54 glyphs of 5x6 side by side in row 0.
constexpr std::array<uint8_t, 54> kInfoGlyphOrder = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',  'Q',  'R',
    'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', '6', '7',  '8',  '9',
    '.', ',', ';', '"', '!', '?', '-', '+', '/', '*', '(', ')', '[', ']', '=', 0x9A, 0x8E, 0x99};
// Glyph k (1..54) of kInfoGlyphOrder.
constexpr Region InfoGlyphCell(int k) {
  return {5 * (k - 1), 0, 5, 6};
}

// ---- Game picture (spiel.s13).
constexpr int kBrickTileCodes = 23;  // codes 0..22 have a tile of their own
constexpr Region kEmptyPlayfieldRegion{0, 0, 110, 97};
constexpr Region kEndPictureRegion{0, 97, 110, 97};
constexpr Region BrickTileRegion(int code) {
  return {112 + 9 * code, 22, 8, 4};
}
constexpr Region kBrickShadowRegion{200, 83, 8, 4};
constexpr Region kBallRegion{118, 44, 3, 3};
constexpr Region kPaddleRegion{112, 6, 19, 4};
constexpr Region kLifeIconRegion{112, 42, 4, 7};
constexpr Region kLivesStripRegion{111, 79, 110, 18};

// Pixels of a region of a 320x200 picture, row by row; parts outside the picture read as 0.
std::vector<uint8_t> CutRegion(std::span<const uint8_t> picture, const Region& region);
// Writes region-sized pixels into a 320x200 picture; parts outside the picture are dropped.
void PasteRegion(std::span<uint8_t> picture, const Region& region, std::span<const uint8_t> pixels);

}  // namespace kit
