// The heap's bookkeeping, for the machine's reset.
#pragma once

namespace platform::heap {

// Gives every block back and the heap is empty again.
void Reset();

}  // namespace platform::heap
