// Everything of the PC that the magazine's code may touch.
#pragma once
#include "machine/clock.h"
#include "machine/console.h"
#include "machine/files.h"
#include "machine/halt.h"
#include "machine/heap.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/vga.h"
