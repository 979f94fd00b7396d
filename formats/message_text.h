// Text from an input or a command line as it appears in a message: one line a terminal shows as
// it is, whatever bytes the input held, and never a page long.
#pragma once
#include <string>
#include <string_view>

namespace formats {

// Control characters (0..31 and 127) written as \xNN, so a message cannot clear the screen,
// move the cursor or start a new line.
std::string EscapeControls(std::string_view text);
// A word of the input quoted for a message: at most `most` bytes of it, then "...".
std::string Excerpt(std::string_view word, size_t most = 40);

}  // namespace formats
