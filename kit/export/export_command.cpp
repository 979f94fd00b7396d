// zorbant-kit export ISSUE -o OUT [--format html|text|epub|all] [--catalogue FILE] [--with-program]
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>

#include "formats/message_text.h"
#include "kit/catalogue_entries.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"
#include "kit/export/export_issue.h"
#include "kit/export/program_files.h"
#include "kit/issue_files.h"

namespace kit::cli {

namespace {

// The text repeats rules that the code keeps elsewhere, such as html as the default format and the
// handling of SOURCE_DATE_EPOCH, so a change to one needs the same change here.
constexpr const char* kHelp =
    "usage: zorbant-kit export ISSUE -o OUT [--format html|text|epub|all] [--catalogue FILE]\n"
    "                          [--with-program [--program WEBDIR]]\n"
    "\n"
    "Exports the issue (names in any case), given as its folder DIR, an archive or a floppy's\n"
    "disk image, for reading without the program:\n"
    "  html  (default) a static web site in the directory OUT: index.html with the six menu\n"
    "        pages, one page per article with a modern view and the original look, a search\n"
    "        over every article, every picture as PNG, and issue.json with the catalogue and\n"
    "        a SHA-256 of every file\n"
    "  text  one UTF-8 text file per article in the directory OUT, and index.txt\n"
    "  epub  one EPUB 3 book, written to the file OUT\n"
    "  all   the three in the directory OUT, linked to each other: the site, the texts in\n"
    "        OUT/text/ and the book beside the site\n"
    "\n"
    "--with-program puts the magazine itself into the site (program/, \"Im Original lesen\"),\n"
    "running on this issue in the reader's browser: the browser build installed with the\n"
    "toolkit, or the one in WEBDIR (what scripts/web-build.sh makes).\n"
    "\n"
    "The book records as its time of change SOURCE_DATE_EPOCH when that is set, otherwise the\n"
    "newest time of the issue's files: the same issue gives the same bytes.\n"
    "\n"
    "OUT is replaced only when the export is complete, and only when it is missing, empty or an\n"
    "earlier export that does not hold DIR or the catalogue. A file of the issue reached through "
    "a\n"
    "symbolic link that leads out of DIR is not read. A missing or damaged file of the issue\n"
    "is named on standard error and left out; everything else is exported, and the exit code\n"
    "is 1.\n"
    "\n"
    "The titles come from the issue's table of contents: FILE, else catalog.txt in DIR, else\n"
    "the one inside the magazine's program file there (*.EXE), as the program takes it.\n"
    "issue.txt beside the catalogue's file (in DIR for the issue's own) names the issue\n"
    "(magazine, number, date, creator, publisher, language: one \"key: value\" a line); what\n"
    "it leaves out is taken from the issue's texts (\"Ausgabe 1/95\").\n"
    "\n"
    "--catalogue FILE  the table of contents: a catalog.txt or the magazine's .EXE\n";

}  // namespace

// Checks the options first, then opens the issue and finds its catalogue, and hands a filled
// request to ExportIssue, which does the reading and writing. Wrong usage is thus reported before
// the issue is opened.
int RunExportCommand(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o", "--format", "--catalogue", "--program"}, {"--with-program"},
                      parsed, error)) {
    return UsageError("export", error);
  }
  // Help is answered before the checks for an issue and -o, so it can be asked for without either.
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1) return UsageError("export", "expected one issue");
  if (!parsed.values.count("-o")) return UsageError("export", "expected -o OUT");
  const std::string format_name =
      parsed.values.count("--format") ? parsed.Value("--format") : "html";
  exporter::ExportFormat format;
  if (format_name == "html") {
    format = exporter::ExportFormat::kHtml;
  } else if (format_name == "text") {
    format = exporter::ExportFormat::kText;
  } else if (format_name == "epub") {
    format = exporter::ExportFormat::kEpub;
  } else if (format_name == "all") {
    format = exporter::ExportFormat::kAll;
  } else {
    return UsageError("export", "unknown format '" + formats::Excerpt(format_name) +
                                    "', expected html, text, epub or all");
  }
  exporter::ExportRequest request;
  request.format = format;
  if (parsed.Has("--program") && !parsed.Has("--with-program")) {
    return UsageError("export", "--program WEBDIR goes with --with-program");
  }
  if (parsed.Has("--with-program")) {
    // Neither of these formats has a site to hold the program. ExportIssue would leave it out
    // without a word, so the combination is refused here.
    if (format == exporter::ExportFormat::kText || format == exporter::ExportFormat::kEpub) {
      return UsageError("export",
                        "--with-program puts the program into the site: use it with "
                        "--format html or all");
    }
    // An empty argument stands for "no directory named", and an empty result means that none was
    // found, with the reason in `error`. Looking now ends the command before a long export that
    // could not be completed as asked.
    request.program_dir =
        exporter::FindProgramDir(parsed.Has("--program") ? parsed.Value("--program") : "", error);
    if (request.program_dir.empty()) return InputError("zorbant-kit export: " + error);
  }
  // SOURCE_DATE_EPOCH, as reproducible builds set it: whole seconds since 1970.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    // strtoll reports overflow only through errno, which therefore has to be cleared first. `end`
    // catches the rest: "12h" stops at the h, and "abc" stops at its first letter, so neither ends
    // at the terminator. An empty variable counts as unset and does not get here.
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (errno != 0 || *end != '\0' || seconds < 0) {
      return UsageError("export", "SOURCE_DATE_EPOCH='" + formats::Excerpt(epoch) +
                                      "' is not a number of seconds since 1970");
    }
    // A separate flag is needed because 0 is a valid time and cannot also mean "not given".
    request.time_given = true;
    request.time = seconds;
  }

  std::optional<std::string> given;
  if (parsed.values.count("--catalogue")) given = parsed.Value("--catalogue");
  // An absent catalogue becomes an empty string, which the test skips. ExportIssue repeats this
  // check with the catalogue file that was actually found, which is not known yet at this point.
  for (const std::string& input : {parsed.positional[0], given.value_or("")}) {
    if (!input.empty() && OutputReplacesInput(parsed.Value("-o"), input)) {
      return OutputOverInputError("export", parsed.Value("-o"), input);
    }
  }
  std::vector<std::string> refusals;  // the export names them among its problems
  // These refusals are not printed here: ExportIssue opens the issue again and reports its own
  // list, so printing both could show a message twice.
  if (!OpenIssue(parsed.positional[0], refusals, error)) return InputError(error);
  IssueCatalogue catalogue;
  if (!FindIssueCatalogue(parsed.positional[0], given, catalogue, error)) {
    return InputError(error);
  }

  request.issue_dir = parsed.positional[0];
  // Only the entries are moved out; the picture table and the origin below come from other members
  // of `catalogue`, which are still intact.
  request.catalogue = std::move(catalogue.entries);
  request.pictures = catalogue.catalogue.PictureTable();
  request.catalogue_file = catalogue.origin.string();
  request.out = parsed.Value("-o");
  const exporter::ExportResult result = exporter::ExportIssue(request);
  // The problems are printed before the outcome is looked at, so they are shown even when the
  // export fails and may help to explain why.
  for (const std::string& problem : result.problems) PrintMessage(problem);
  if (!result.written) return InputError(result.error);
  // An export that was written but had something to report still ends with the code for bad input,
  // so a script can tell it from a complete one.
  return result.problems.empty() ? kExitOk : kExitBadInput;
}

}  // namespace kit::cli
