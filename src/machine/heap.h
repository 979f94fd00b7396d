// The program's heap: 400000 bytes, blocks taken and given back with their size.
#pragma once
#include <cstdint>

namespace machine {

constexpr int32_t kHeapSize = 400000;

// A zero-filled block of size bytes. A take that cannot be met ends the program with exit code
// 203 and "Runtime error 203" on standard error.
uint8_t* HeapTake(uint32_t size);
// Gives a block back with the size it was taken with.
void HeapGive(uint8_t* block, uint32_t size);
int32_t HeapFreeBytes();

}  // namespace machine
