// The mouse driver's state, for the machine's reset and the state dump.
#pragma once
#include <cstdint>

namespace machine::mouse {

struct State {
  int32_t x = 0, y = 0;
  uint16_t buttons = 0;
  int32_t xmin = 0, xmax = 639, ymin = 0, ymax = 199;
  int32_t show_count = -1;  // the pointer is shown while this is 0
  // Positions the program has set (function 4) since power-on: a backend tells from it that the
  // program steers the pointer itself, as a game's paddle does.
  uint64_t positions_set = 0;
};

const State& Driver();
void Reset();

}  // namespace machine::mouse
