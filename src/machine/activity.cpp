/*
 * Keeps one process-wide count that only rises, so equal readings mean nothing was noted between
 * them.
 */
#include "machine/activity.h"

namespace machine {

namespace {
uint64_t activity_count = 0;
}  // namespace

uint64_t ActivityCount() {
  return activity_count;
}
void NoteActivity() {
  ++activity_count;
}

}  // namespace machine
