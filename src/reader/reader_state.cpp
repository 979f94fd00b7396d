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
