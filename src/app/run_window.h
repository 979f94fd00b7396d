// Running a program in a window, when this build has one.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "machine/issue_source.h"
#include "machine/machine_stats.h"

namespace app {

// The kept settings (settings_file.h) fill in what the command line did not name (`given`).
// Returns the exit code; 2 with one line on standard error when this build has no window.
int RunWindow(const Options& options, const std::vector<std::string>& given,
              const std::shared_ptr<const machine::files::IssueSource>& issue,
              const std::function<void()>& program, machine::MachineStats& stats);

}  // namespace app
