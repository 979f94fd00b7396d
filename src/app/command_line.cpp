/*
 * Takes a program from its arguments to an exit code. Help and version are answered first; then
 * the issue is opened, the catalogue is found if the program reads one, and the program runs
 * headless or in a window. Trouble before the run is reported on stderr and returns 2, while a run
 * supplies its own exit code.
 */
#include "app/command_line.h"

#include <cstdio>

#include "app/issue_dir.h"
#include "app/options.h"
#include "app/run_headless.h"
#include "app/run_stats.h"
#include "app/run_window.h"
#include "backends/common/utf8_path.h"
#include "formats/catalogue_find.h"
#include "formats/message_text.h"
#include "machine/issue_catalogue.h"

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
  IssueChoice issue = FindIssue(options.issue, DefaultIssuePlaces());
  // Printed before the source is tested, since notes can come with an opened issue as well as with
  // a failed one.
  for (const std::string& note : issue.notes) {
    std::fprintf(stderr, "%s\n", formats::EscapeControls(note).c_str());
  }
  if (!issue.source) {
    // The message can contain the place's name as the user typed it, hence the escaping.
    std::fprintf(stderr, "%s\n", formats::EscapeControls(issue.error).c_str());
    return 2;
  }
  // The table of contents is the issue's; without one nothing is shown.
  std::optional<std::filesystem::path> catalogue_file;
  if (options.catalogue) catalogue_file = backends::PathFromUtf8(*options.catalogue);
  if (program.reads_catalogue) {
    const formats::CatalogueFound catalogue = formats::FindCatalogue(*issue.source, catalogue_file);
    if (!catalogue.catalogue) {
      std::fprintf(stderr, "zorbant: %s\n", catalogue.error.c_str());
      return 2;
    }
    if (options.verbose) {
      for (const std::string& note : catalogue.notes) {
        std::fprintf(stderr, "zorbant: %s\n", note.c_str());
      }
    }
  }
  // Must precede the run; the value is empty when no catalogue was named.
  machine::SetCatalogueFile(catalogue_file);
  // Tested this late so that help, version and the issue and catalogue checks work even in a build
  // without the program.
  if (!program.run) {
    std::fputs("zorbant: the magazine program is not built yet in this build; nothing to run\n",
               stderr);
    return 2;
  }
  machine::MachineStats figures;
  const int exit_code = options.headless
                            ? RunHeadless(options, issue.source, program.run, figures)
                            : RunWindow(options, parsed.given, issue.source, program.run, figures);
  if (options.stats) stats.Print(figures);
  return exit_code;
}

}  // namespace app
