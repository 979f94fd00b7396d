#include "shell/pointer_follow.h"

#include "screen/mouse.h"
#include "screen/pointer.h"
#include "shell/shell_state.h"

void FollowMouse() {
  // y is asked only when x is equal, and both are read again for the move: the mouse may have
  // moved between the calls.
  if (MouseX() == PointerX && MouseY() == PointerY) return;
  RestorePointerBackground(PointerX, PointerY);
  PointerX = MouseX();
  PointerY = MouseY();
  SavePointerBackground(PointerX, PointerY);
  DrawPointer(PointerX, PointerY, 0);
}
