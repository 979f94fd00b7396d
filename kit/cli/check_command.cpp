// zorbant-kit check ISSUE [--catalogue FILE]
#include <filesystem>
#include <iostream>
#include <string>

#include "formats/catalogue_rules.h"
#include "kit/catalogue_entries.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"
#include "kit/issue_check.h"
#include "kit/issue_files.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit check ISSUE [--catalogue FILE]\n"
    "\n"
    "Checks every file the program reads from the issue (names in any case), given as its\n"
    "folder DIR, an archive (ZIP, LHA, RAR, 7z, tar, ISO) or a floppy's disk image: the\n"
    "pictures, the reader's background and font, the level file, the article pictures, the\n"
    "table of contents and every article it opens. Prints one line per problem on standard\n"
    "error and a summary on standard output; exits with 1 if there is any problem.\n"
    "\n"
    "The table of contents is FILE, else catalog.txt in DIR, else the one inside the\n"
    "magazine's program file there (*.EXE), as the program takes it. Where it departs from\n"
    "the structure of the magazine's own (titles of 4 to 23 characters, items of 3 to 26, the\n"
    "25 sub-lists at their places, the game's list at page 3 entry 0), a warning says so: the\n"
    "original program could not have shown it. What the program cannot show is a problem.\n"
    "\n"
    "--catalogue FILE  the table of contents: a catalog.txt or the magazine's .EXE\n";

}  // namespace

// Opens the issue, settles which table of contents applies, checks the files that table leads to,
// then checks the table itself. The order matters, because the list of articles to look for comes
// from the catalogue.
int RunCheckCommand(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"--catalogue"}, {}, parsed, error)) return UsageError("check", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1) return UsageError("check", "expected one issue");
  const std::string& directory = parsed.positional[0];
  std::error_code ec;
  std::vector<std::string> refusals;
  if (!OpenIssue(directory, refusals, error)) return InputError(error);
  // Refusals are only reported: the check goes on after them and they are not counted among the
  // problems.
  for (const std::string& refusal : refusals) PrintMessage(refusal);

  IssueCatalogue catalogue;
  // Keeps an absent option apart from one given with an empty value, which Value alone would not
  // show.
  std::optional<std::string> given;
  if (parsed.values.count("--catalogue")) given = parsed.Value("--catalogue");
  if (!FindIssueCatalogue(directory, given, catalogue, error)) return InputError(error);

  // The catalogue serves twice here: its entries become the list of articles to look for, and its
  // picture table is handed over beside them.
  const IssueCheckResult result = CheckIssue(directory, ArticlesOpened(catalogue.entries), false,
                                             catalogue.catalogue.PictureTable());
  for (const std::string& problem : result.problems) PrintMessage(directory + "/" + problem);
  // The table of contents is checked as one more file of the issue.
  size_t problems = result.problems.size();
  int warnings = 0;
  // These findings carry the catalogue's own origin as prefix, because the table may come from a
  // file outside the issue directory.
  for (const formats::CatalogueFinding& finding : formats::CheckCatalogue(catalogue.catalogue)) {
    PrintMessage(catalogue.origin.string() + (finding.error ? ": " : ": warning: ") +
                 finding.message);
    if (finding.error) {
      ++problems;
    } else {
      ++warnings;
    }
  }
  // The added one is the table of contents, which CheckIssue did not count. If it checked 120
  // files, the summary says 121.
  std::cout << result.files_checked + 1 << " files checked, ";
  // Holds its own leading comma, so it can follow either ending: two warnings give "no problems, 2
  // warnings", and none add nothing.
  const std::string noted =
      warnings == 0 ? ""
                    : ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  // Only problems decide the exit code; warnings are mentioned but still count as success.
  if (problems == 0) {
    std::cout << "no problems" << noted << "\n";
    return kExitOk;
  }
  std::cout << problems << (problems == 1 ? " problem" : " problems") << noted << "\n";
  return kExitBadInput;
}

}  // namespace kit::cli
