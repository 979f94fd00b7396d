// The program's start: mode 13h, the menu's heap blocks, the pictures cut into pieces, the mouse
// set up and page 1 shown.
#pragma once

void StartUp();
