// The engine under the fuzzer: a copy of the demo issue of this process's own, one file of it
// replaced by the input, and the screens that read that file run on the headless machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

// Replaces one file of the scratch issue ("pics/seite1.s13"); the first call makes the copy.
void WriteIssueFile(const std::string& relative, const uint8_t* data, size_t size);
// Puts the demo issue's own file back.
void RestoreIssueFile(const std::string& relative);

// Runs the procedure on a freshly reset machine over the scratch issue, under the script, and
// aborts (a finding) when the run does not end by itself in time, ends with another exit code
// than 0, or leaves heap taken or a file open.
void RunChecked(std::string_view script, const std::function<void()>& procedure,
                double max_seconds = 120);

// The 64001-byte BackBuffer that the menus lend to the game and the info screen, taken from the
// heap for the call and given back after it.
void WithBackBuffer(const std::function<void(uint8_t*)>& procedure);

}  // namespace fuzz
