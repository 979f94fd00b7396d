/*
 * Holds the values that the reader's drawing, scrolling and reporting code share as globals, and
 * puts them back to their initial values in one call.
 */
#include "reader/reader_state.h"

uint8_t* ArticleLines = nullptr;
uint16_t LastLine = 0;
uint8_t* ReaderFont = nullptr;
uint16_t BottomLine = 0;
uint16_t ThumbTop = 0;
uint16_t ThumbHeight = 0;
double ThumbScale = 0;
std::string ReaderTitle;
uint8_t PictureButtons[kPictureButtonCount] = {};
bool ReaderDone = false;

void ResetReaderState() {
  // Only the pointer is dropped; no heap block is released here.
  ArticleLines = nullptr;
  LastLine = 0;
  ReaderFont = nullptr;
  BottomLine = 0;
  ThumbTop = 0;
  ThumbHeight = 0;
  ThumbScale = 0;
  ReaderTitle.clear();
  for (uint8_t& button : PictureButtons) button = 0;
  ReaderDone = false;
}
