// The heap: every block is a host allocation, booked against the old program's 400000 bytes so
// that the free amount and the failure at the limit come out as they did.
#include "machine/heap.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "machine/activity.h"
#include "machine/halt.h"
#include "machine/heap_state.h"

namespace machine {

namespace {

struct Heap {
  std::unordered_map<uint8_t*, std::unique_ptr<uint8_t[]>> blocks;
  std::unordered_map<uint8_t*, uint32_t> sizes;
  int64_t taken = 0;
};

Heap& TheHeap() {
  static Heap heap;
  return heap;
}

// A wrong give is a fault in the program: it stops a debug build at once; a release build
// leaves the heap as it was rather than free something it does not own.
void MisusedGive(const char* what) {
  std::fprintf(stderr, "zorbant: internal error: heap give of %s\n", what);
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace

namespace heap {
void Reset() {
  Heap& heap = TheHeap();
  heap.blocks.clear();
  heap.sizes.clear();
  heap.taken = 0;
}
}  // namespace heap

uint8_t* HeapTake(uint32_t size) {
  Heap& heap = TheHeap();
  if (static_cast<int64_t>(size) > kHeapSize - heap.taken) {
    std::fflush(stdout);
    std::fputs("Runtime error 203\n", stderr);
    Halt(203);
  }
  // One byte more keeps blocks of size 0 distinct.
  auto block = std::make_unique<uint8_t[]>(static_cast<size_t>(size) + 1);
  uint8_t* address = block.get();
  heap.blocks.emplace(address, std::move(block));
  heap.sizes.emplace(address, size);
  heap.taken += size;
  NoteActivity();
  return address;
}

void HeapGive(uint8_t* block, uint32_t size) {
  Heap& heap = TheHeap();
  auto found = heap.sizes.find(block);
  if (found == heap.sizes.end()) return MisusedGive("a block that was not taken");
  if (found->second != size) {
    return MisusedGive("a block with another size than it was taken with");
  }
  heap.taken -= size;
  heap.sizes.erase(found);
  heap.blocks.erase(block);
  NoteActivity();
}

int32_t HeapFreeBytes() {
  return static_cast<int32_t>(kHeapSize - TheHeap().taken);
}

}  // namespace machine
