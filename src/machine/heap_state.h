// The heap's bookkeeping, for the machine's reset.
#pragma once

namespace machine::heap {

// Gives every block back and the heap is empty again.
void Reset();

}  // namespace machine::heap
