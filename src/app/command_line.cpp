#include "app/command_line.h"

#include <cstdio>

#include "app/issue_dir.h"
#include "app/options.h"
#include "app/run_headless.h"
#include "app/run_stats.h"
#include "app/run_window.h"
#include "formats/message_text.h"

namespace app {

int RunFromCommandLine(const std::vector<std::string>& arguments, const Program& program) {
  RunStats stats;
  ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zorbant: %s\n", formats::EscapeControls(parsed.error).c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zorbant %s\n", ZORBANT_VERSION);
    return 0;
  }
  IssueChoice issue = FindIssue(options.data_dir, DefaultIssuePlaces());
  if (!issue.error.empty()) {
    std::fprintf(stderr, "%s\n", formats::EscapeControls(issue.error).c_str());
    return 2;
  }
  if (!program.run) {
    std::fputs("zorbant: the magazine program is not built yet in this build; nothing to run\n",
               stderr);
    return 2;
  }
  machine::MachineStats figures;
  const int exit_code = options.headless ? RunHeadless(options, issue.dir, program.run, figures)
                                         : RunWindow(options, issue.dir, program.run, figures);
  if (options.stats) stats.Print(figures);
  return exit_code;
}

}  // namespace app
