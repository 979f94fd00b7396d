// A count of everything the program does to the machine that a poll could notice: the headless
// backend lets time jump ahead only while polls keep finding this count unchanged.
#pragma once
#include <cstdint>

namespace machine {

uint64_t ActivityCount();
void NoteActivity();

}  // namespace machine
