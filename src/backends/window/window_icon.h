// The program's icon on its window (the task bar, Alt+Tab), the same as the installed one.
#pragma once
#include <SDL.h>

namespace window {

void ShowIcon(SDL_Window* window);

}  // namespace window
