// The keyboard buffer's contents, for the machine's reset and the state dump.
#pragma once

namespace machine::keyboard {

constexpr int kBufferKeys = 15;

void Reset();

}  // namespace machine::keyboard
