// The mouse wheel, which the PC's mouse did not have, where it helps: on a screen that scrolls
// by the cursor keys, a notch arrives as Up or Down would. Elsewhere it does nothing, so nothing
// the program did on its own changes.
//
// The rule, from what the machine sees: the screen is in mode 12h (640x480, 16 colours), the
// driver's pointer is shown, and its ranges are the whole screen as 0..640 by 0..480. That is
// the article reader, and only it (the menus and pictures are 320x200 with the driver's pointer
// hidden; the game hides it too).
#pragma once
#include <cstdint>
#include <optional>

#include "machine/mouse_state.h"

namespace window {

// The BIOS scan code of the key a notch up (notches > 0) or down stands for on this screen, or
// nothing.
std::optional<uint8_t> WheelKey(uint8_t video_mode, const machine::mouse::State& driver,
                                int notches);

}  // namespace window
