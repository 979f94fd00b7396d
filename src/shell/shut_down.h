// The program's end: the heap blocks given back, text mode, and the text about memory.
#pragma once

void ShutDown();
