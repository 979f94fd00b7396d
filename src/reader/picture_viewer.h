// The picture viewer: one BCL picture full-screen in 320x200, until a key or a mouse press.
#pragma once
#include <cstdint>
#include <string>

// ".\pics\P" + the number in three digits + ".bcl".
std::string PictureFileName(uint8_t number);

// Shows the picture, waits for the user, and rebuilds the reader screen from the reader's state.
void ShowPicture(uint8_t number);
