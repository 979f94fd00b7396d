// The active screen's name, for the machine's reset.
#pragma once

namespace platform::screen_name {

void Reset();  // back to "menu"

}  // namespace platform::screen_name
