// The screen services' state back to the start: an empty pointer, the menu's screen name.
#include "screen/reset_screen_state.h"

#include <cstring>

#include "screen/pointer.h"
#include "screen/screen_name.h"

void ResetScreenState() {
  std::memset(PointerImages, 0, sizeof PointerImages);
  std::memset(PointerBackground, 0, sizeof PointerBackground);
  ResetScreenName();
}
