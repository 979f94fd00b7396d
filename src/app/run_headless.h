// Running a program headless, as the command line asks.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "app/options.h"
#include "machine/issue_source.h"
#include "machine/machine_stats.h"

namespace app {

// Runs the program on the headless machine with the options' script, shots directory, clock
// and time limit; returns the exit code (2 for a script that cannot be read or understood).
// The run's machine figures go to stats.
int RunHeadless(const Options& options,
                const std::shared_ptr<const machine::files::IssueSource>& issue,
                const std::function<void()>& program, machine::MachineStats& stats);

}  // namespace app
