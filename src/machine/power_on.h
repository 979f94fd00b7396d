// The whole machine back to its state at power-on.
#pragma once

namespace machine {

// Virtual clock at 0, mode 03h with its colours, empty keyboard buffer, mouse driver before its
// first reset, no open files and no pending error, an empty heap, a blank console, the random
// generator unseeded, no state reporters. Where the issue is stays as it was.
void PowerOn();

}  // namespace machine
