// zorbant-kit export DIR -o OUT [--format html|text|epub] [--catalogue DIR]
#include <filesystem>
#include <iostream>
#include <span>
#include <string>

#include "formats/message_text.h"
#include "kit/catalogue_sources.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"
#include "kit/export/export_issue.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit export DIR -o OUT [--format html|text|epub] [--catalogue DIR]\n"
    "\n"
    "Exports the issue in DIR (names in any case) for reading without the program:\n"
    "  html  (default) a static web site in the directory OUT: index.html with the six menu\n"
    "        pages, one page per article with a modern view and the original look, every\n"
    "        picture as PNG, and issue.json with the catalogue and a SHA-256 of every file\n"
    "  text  one UTF-8 text file per article in the directory OUT, and index.txt\n"
    "  epub  one EPUB 3 book, written to the file OUT\n"
    "\n"
    "OUT is replaced only when the export is complete, and only when it is missing, empty or an\n"
    "earlier export that does not hold DIR or the catalogue. A file of the issue reached through "
    "a\n"
    "symbolic link that leads out of DIR is not read. A missing or damaged file of the issue\n"
    "is named on standard error and left out; everything else is exported, and the exit code\n"
    "is 1.\n"
    "\n"
    "--catalogue DIR   the catalogue's sources page1.txt .. page6.txt "
    "(default: " ZORBANT_CATALOGUE_DIR
    ").\n"
    "                  Without them the catalogue's fixed structure is used, without titles.\n";

}  // namespace

int RunExportCommand(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o", "--format", "--catalogue"}, {}, parsed, error)) {
    return UsageError("export", error);
  }
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1) return UsageError("export", "expected one issue directory");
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
  } else {
    return UsageError("export", "unknown format '" + formats::Excerpt(format_name) +
                                    "', expected html, text or epub");
  }

  const bool catalogue_given = parsed.values.count("--catalogue") > 0;
  const std::string catalogue_dir =
      catalogue_given ? parsed.Value("--catalogue") : std::string(ZORBANT_CATALOGUE_DIR);
  for (const std::string& input : {parsed.positional[0], catalogue_dir}) {
    if (OutputReplacesInput(parsed.Value("-o"), input)) {
      return OutputOverInputError("export", parsed.Value("-o"), input);
    }
  }
  std::vector<CatalogueEntry> entries;
  std::error_code ec;
  const bool fixed_shape = !catalogue_given && !std::filesystem::is_directory(catalogue_dir, ec);
  if (fixed_shape) {
    entries = FixedCatalogueShape();
    PrintMessage("zorbant-kit export: no catalogue sources at " + catalogue_dir +
                 ", so the catalogue's fixed structure is used, without titles");
  } else if (!ReadCatalogueSources(catalogue_dir, entries, error)) {
    return InputError(error);
  }

  const exporter::ExportResult result = exporter::ExportIssue(
      parsed.positional[0], entries, fixed_shape ? "" : catalogue_dir, format, parsed.Value("-o"));
  for (const std::string& problem : result.problems) PrintMessage(problem);
  if (!result.written) return InputError(result.error);
  return result.problems.empty() ? kExitOk : kExitBadInput;
}

}  // namespace kit::cli
