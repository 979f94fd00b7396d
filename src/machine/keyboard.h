// The BIOS keyboard as the magazine reads it: a buffer of 15 keys, a test and a read.
#pragma once
#include <cstdint>

namespace machine {

// True when a key is waiting (or the second code of an extended key is pending).
bool KeyPressed();

// Waits for a key and returns its character code; a key without a character code returns 0 and
// the next read returns its scan code. A Ctrl-Break read here ends the program with exit code 255.
uint8_t ReadKey();

}  // namespace machine
