// zorbant-kit catalogue extract|decode|encode|check: the table of contents, from the
// magazine's program file, between its text form and the program's three tables, and checked.
#include <cstdio>
#include <string>

#include "formats/catalogue_find.h"
#include "formats/catalogue_rules.h"
#include "formats/catalogue_tables.h"
#include "formats/catalogue_text.h"
#include "formats/message_text.h"
#include "formats/program_scan.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit catalogue extract PROGRAM.EXE [-o catalog.txt] [--verbose]\n"
    "       zorbant-kit catalogue decode TABLES [-o catalog.txt]\n"
    "       zorbant-kit catalogue encode catalog.txt -o TABLES\n"
    "       zorbant-kit catalogue check FILE\n"
    "\n"
    "The table of contents of an issue: 84 titles on six menu pages, 25 sub-lists of up to\n"
    "five items, and the articles with pictures. The program reads it from catalog.txt in the\n"
    "issue's directory, else from inside the magazine's own program file there.\n"
    "\n"
    "extract  finds the three tables inside the magazine's DOS program file, by their\n"
    "         structure, and writes them as text (to standard output without -o); --verbose\n"
    "         says where they lay. A packed program file holds no readable tables: unpack it\n"
    "         first, or write catalog.txt by hand.\n"
    "decode   the three tables as one file (titles, sub-list numbers, items: 53588 bytes) to\n"
    "         text; encode writes them back. The pictures lines are not among the tables.\n"
    "check    a catalog.txt or a program file: warnings where it departs from the structure\n"
    "         of the magazine's own, problems where the program cannot show it; exit code 1\n"
    "         when there is a problem.\n"
    "\n"
    "The text form, UTF-8: 'page P' (1 to 6, in order), then its 'entry E | Title' lines\n"
    "(0 to 13, in order; 0 to 6 the left column), 'entry E list L | Title' for an entry with\n"
    "sub-list L (1 to 25), followed by its 'item I | Text' lines (1 to 5); 'pictures P E S |\n"
    "B1 B2 B3 B4 B5' gives an article's picture buttons (- for none). See kit/README.md.\n";

// Ends the actions that produce text. An empty out_path sends the text to standard output, and a
// failed write becomes one message and the bad input exit code.
int WriteText(const std::string& out_path, const std::string& text) {
  std::string error;
  const std::span<const uint8_t> out(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!WriteOutput(out_path, out, error)) return InputError(error);
  return kExitOk;
}

// One input file and the options of the action; false (with the exit code) when they are wrong.
bool Parse(const std::string& name, std::span<const std::string> args, bool output_required,
           Arguments& parsed, int& exit_code) {
  std::string error;
  // All four actions share this option set, so each of them recognises -o and --verbose. An
  // unknown option is refused here, before help is considered.
  if (!ParseArguments(args, {"-o"}, {"--verbose"}, parsed, error)) {
    exit_code = UsageError(name, error);
    return false;
  }
  // Help is answered before the input file is counted, so an action with --help alone prints the
  // help instead of a usage error. False here means only that the action is finished; exit_code
  // then holds success.
  if (parsed.Has("--help")) {
    exit_code = PrintHelp(kHelp);
    return false;
  }
  // Looks for the presence of -o rather than its value, because Value returns an empty string for
  // a missing option too.
  if (parsed.positional.size() != 1 || (output_required && !parsed.values.count("-o"))) {
    exit_code = UsageError(
        name, output_required ? "expected one input file and -o OUT" : "expected one input file");
    return false;
  }
  const std::string out = parsed.Value("-o");
  // Runs before any file is read or written. Without -o the output is standard output, which
  // cannot replace the input, so the test is skipped.
  if (!out.empty() && OutputReplacesInput(out, parsed.positional[0])) {
    exit_code = OutputOverInputError(name, out, parsed.positional[0]);
    return false;
  }
  return true;
}

// Reads the program file, scans it for the tables and prints what it found as catalogue text.
// Nothing is written unless the scan yields a catalogue.
int Extract(std::span<const std::string> args) {
  Arguments parsed;
  int exit_code = 0;
  if (!Parse("catalogue extract", args, false, parsed, exit_code)) return exit_code;
  const std::string& in = parsed.positional[0];
  Bytes bytes;
  std::string error;
  if (!ReadHostFile(in, bytes, error, kSourceFileLimit)) return InputError(error);
  const formats::ProgramScan scan = formats::ScanProgramFile(bytes);
  // The failure text continues a sentence that starts with the file name, hence the space and no
  // colon.
  if (!scan.catalogue) return InputError(in + " " + scan.failure);
  if (parsed.Has("--verbose")) {
    // Notes go to standard error through PrintMessage, so they do not mix with the catalogue text
    // when that goes to standard output.
    for (const std::string& note : scan.notes) PrintMessage("zorbant-kit catalogue: " + note);
  }
  return WriteText(parsed.Value("-o"), formats::FormatCatalogueText(*scan.catalogue));
}

// Takes the bare tables as one file, where Extract has to find them inside a program. Both end in
// the same formatter, so their text has the same form.
int Decode(std::span<const std::string> args) {
  Arguments parsed;
  int exit_code = 0;
  if (!Parse("catalogue decode", args, false, parsed, exit_code)) return exit_code;
  const std::string& in = parsed.positional[0];
  Bytes bytes;
  std::string error;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  formats::Catalogue catalogue;
  // The decoder is not given the file name, so it is put in front of the message here.
  if (!formats::DecodeCatalogueTables(bytes, catalogue, error))
    return InputError(in + ": " + error);
  return WriteText(parsed.Value("-o"), formats::FormatCatalogueText(catalogue));
}

// The one action that demands -o, since its result is binary and not meant for a terminal. The
// input is parsed completely before the output is opened, so a faulty text leaves an existing
// output file as it was.
int Encode(std::span<const std::string> args) {
  Arguments parsed;
  int exit_code = 0;
  if (!Parse("catalogue encode", args, true, parsed, exit_code)) return exit_code;
  const std::string& in = parsed.positional[0];
  Bytes bytes;
  std::string error;
  if (!ReadHostFile(in, bytes, error, kSourceFileLimit)) return InputError(error);
  formats::Catalogue catalogue;
  // A view of the bytes just read, without a copy, so bytes has to outlive the parsing.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The parser receives the file name for its messages, so the error is passed on without another
  // prefix.
  if (!formats::ParseCatalogueText(text, in, catalogue, error)) return InputError(error);
  // Dropping the pictures lines is a notice and not an error: the tables are still written and the
  // exit code stays 0. Decoding the result later gives a text without those lines.
  if (catalogue.pictures) {
    PrintMessage("zorbant-kit catalogue encode: " + in +
                 ": the pictures lines are left out; the program's tables do not hold them");
  }
  if (!WriteOutput(parsed.Value("-o"), formats::EncodeCatalogueTables(catalogue), error)) {
    return InputError(error);
  }
  return kExitOk;
}

// Reports findings on standard error and a closing count on standard output. A file from which no
// catalogue can be read ends earlier, with its error and no count.
int Check(std::span<const std::string> args) {
  Arguments parsed;
  int exit_code = 0;
  if (!Parse("catalogue check", args, false, parsed, exit_code)) return exit_code;
  const std::string& in = parsed.positional[0];
  const formats::CatalogueFound found = formats::ReadCatalogueFile(in);
  if (!found.catalogue) return InputError(found.error);
  int problems = 0, warnings = 0;
  for (const formats::CatalogueFinding& finding : formats::CheckCatalogue(*found.catalogue)) {
    PrintMessage(in + (finding.error ? ": " : ": warning: ") + finding.message);
    // The conditional picks one of the two counters itself, not a copy of its value, so the
    // increment lands in problems or in warnings.
    ++(finding.error ? problems : warnings);
  }
  std::printf("%s: %d %s, %d %s\n", in.c_str(), problems, problems == 1 ? "problem" : "problems",
              warnings, warnings == 1 ? "warning" : "warnings");
  // Warnings do not affect the exit code: a file with 0 problems and 3 warnings still succeeds.
  return problems == 0 ? kExitOk : kExitBadInput;
}

}  // namespace

// The first argument names the action, and the action sees only what follows it. Help is
// recognised here as well, because "catalogue --help" has no action whose parser could catch it.
int RunCatalogueCommand(std::span<const std::string> args) {
  if (args.empty()) {
    return UsageError("catalogue", "expected 'extract', 'decode', 'encode' or 'check'");
  }
  if (args[0] == "--help" || args[0] == "-h") return PrintHelp(kHelp);
  if (args[0] == "extract") return Extract(args.subspan(1));
  if (args[0] == "decode") return Decode(args.subspan(1));
  if (args[0] == "encode") return Encode(args.subspan(1));
  if (args[0] == "check") return Check(args.subspan(1));
  return UsageError("catalogue", "unknown action '" + formats::Excerpt(args[0]) +
                                     "', expected 'extract', 'decode', 'encode' or 'check'");
}

}  // namespace kit::cli
