// zorbant: the magazine's reader program. Reads the command line, finds the issue and runs the
// magazine in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/issue_dir.h"
#include "app/magazine.h"
#include "app/options.h"
#include "app/run_headless.h"
#include "app/run_stats.h"
#include "app/run_window.h"

int main(int argc, char** argv) {
  app::RunStats stats;
  app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zorbant: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zorbant %s\n", ZORBANT_VERSION);
    return 0;
  }
  app::IssueChoice issue = app::FindIssue(options.data_dir, app::DefaultIssuePlaces());
  if (!issue.error.empty()) {
    std::fprintf(stderr, "%s\n", issue.error.c_str());
    return 2;
  }
  if (!app::MagazineBuilt()) {
    std::fputs("zorbant: the magazine program is not built yet in this build; nothing to run\n",
               stderr);
    return 2;
  }
  app::RegisterStateReporters();
  const int exit_code = options.headless ? app::RunHeadless(options, issue.dir, app::RunTheMagazine)
                                         : app::RunWindow(options, issue.dir, app::RunTheMagazine);
  if (options.stats) stats.Print();
  return exit_code;
}
