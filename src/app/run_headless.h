// Running a program headless, as the command line asks.
#pragma once
#include <filesystem>
#include <functional>

#include "app/options.h"

namespace app {

// Runs the program on the headless machine with the options' script, shots directory, clock
// and time limit; returns the exit code (2 for a script that cannot be read or understood).
int RunHeadless(const Options& options, const std::filesystem::path& issue_dir,
                const std::function<void()>& program);

}  // namespace app
