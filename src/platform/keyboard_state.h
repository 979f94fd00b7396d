// The keyboard buffer's contents, for the machine's reset and the state dump.
#pragma once

namespace platform::keyboard {

constexpr int kBufferKeys = 15;

void Reset();
int KeysWaiting();

}  // namespace platform::keyboard
