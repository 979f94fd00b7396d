// The headless script language: one command a line, a timeline in virtual milliseconds.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct ScriptEvent {
  enum class Kind { kKey, kCtrlBreak, kMove, kPress, kRelease, kShot, kState, kClose };
  uint64_t at_ns = 0;
  size_t line = 0;  // from 1
  Kind kind = Kind::kKey;
  uint8_t character = 0, scan_code = 0;  // kKey
  int32_t x = 0, y = 0;                  // kMove
  uint16_t buttons = 0;                  // kPress, kRelease
  std::string file;                      // kShot, kState
};

struct ParsedScript {
  std::vector<ScriptEvent> events;  // in time order
  uint64_t end_ns = 0;              // the time after the last wait
};

// Parses a script whose first line happens at start_ns. Throws ScriptError
// (backends/headless/headless.h) naming the first line it cannot understand. shot and state take
// a name below the shots directory: absolute names and names that climb out of it are refused.
ParsedScript ParseScript(std::string_view text, uint64_t start_ns);

}  // namespace headless
