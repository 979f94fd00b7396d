// zorbant-kit check DIR [--catalogue DIR]
#include <filesystem>
#include <iostream>
#include <string>

#include "kit/catalogue_sources.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"
#include "kit/issue_check.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit check DIR [--catalogue DIR]\n"
    "\n"
    "Checks every file the program reads from the issue in DIR (names in any case): the\n"
    "pictures, the reader's background and font, the level file, the article pictures and\n"
    "every article the catalogue opens. Prints one line per problem on standard error and a\n"
    "summary on standard output; exits with 1 if there is any problem.\n"
    "\n"
    "--catalogue DIR   the catalogue's sources page1.txt .. page6.txt, which say which\n"
    "                  articles exist (default: " ZORBANT_CATALOGUE_DIR
    ").\n"
    "                  Without them every article file present is checked, and the\n"
    "                  articles the catalogue's fixed structure expects.\n";

}  // namespace

int RunCheckCommand(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"--catalogue"}, {}, parsed, error)) return UsageError("check", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1) return UsageError("check", "expected one issue directory");
  const std::string& directory = parsed.positional[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec)) {
    return InputError(directory + ": not a directory; give the issue's directory");
  }

  const bool catalogue_given = parsed.values.count("--catalogue") > 0;
  const std::string catalogue_dir =
      catalogue_given ? parsed.Value("--catalogue") : std::string(ZORBANT_CATALOGUE_DIR);
  std::vector<CatalogueEntry> entries;
  bool fixed_shape = false;
  if (!catalogue_given && !std::filesystem::is_directory(catalogue_dir, ec)) {
    fixed_shape = true;
    entries = FixedCatalogueShape();
    // Not a problem of the issue, so it does not count; standard output keeps its one line.
    PrintMessage("zorbant-kit check: no catalogue sources at " + catalogue_dir +
                 ", so the fixed structure's articles and every article present are checked");
  } else if (!ReadCatalogueSources(catalogue_dir, entries, error)) {
    return InputError(error);
  }

  const IssueCheckResult result = CheckIssue(directory, ArticlesOpened(entries), fixed_shape);
  for (const std::string& problem : result.problems) PrintMessage(directory + "/" + problem);
  std::cout << result.files_checked << " files checked, ";
  if (result.problems.empty()) {
    std::cout << "no problems\n";
    return kExitOk;
  }
  std::cout << result.problems.size()
            << (result.problems.size() == 1 ? " problem\n" : " problems\n");
  return kExitBadInput;
}

}  // namespace kit::cli
