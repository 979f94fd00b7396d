// zorbant-kit: reads and writes every file format of a Zorbant issue.
#include <csignal>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "formats/message_text.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit COMMAND ...\n"
    "       zorbant-kit --help | --version\n"
    "\n"
    "Reads and writes the files of a Zorbant issue.\n"
    "\n"
    "commands:\n"
    "  article decode IN.dat [-o OUT.txt]   article file to UTF-8 text\n"
    "  article encode IN.txt -o OUT.dat     UTF-8 text to article file\n"
    "  picture to-png IN -o OUT.png         .s13, .bcl or .new picture to indexed PNG\n"
    "  picture from-png IN.png --as s13|bcl|new -o OUT [--dither]\n"
    "  font to-png IN.fnt -o OUT.png        reader font to a 16x16 grid of glyphs\n"
    "  font from-png IN.png -o OUT.fnt\n"
    "  levels decode IN.dat [-o OUT.txt]    level file to text\n"
    "  levels encode IN.txt -o OUT.dat      text to level file\n"
    "  catalogue extract PROGRAM.EXE [-o catalog.txt]  the table of contents from the\n"
    "                                       magazine's program file, as text\n"
    "  catalogue decode|encode|check ...    its text form and the program's tables\n"
    "  check DIR [--catalogue FILE]         checks every file of an issue\n"
    "  export DIR -o OUT [--format F]       the issue as a web site, texts or an EPUB book\n"
    "\n"
    "'zorbant-kit COMMAND --help' tells more. Exit codes: 0 done, 1 bad input, 2 usage error.\n";

// Picks the command and returns its exit code. Exceptions are not handled here but pass up to
// main.
int Run(int argc, char** argv) {
  // Drops the program's own name, so args[0] is the command.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "zorbant-kit: no command given (see 'zorbant-kit --help')\n";
    return kit::cli::kExitUsage;
  }
  const std::string command = args[0];
  // A view into args without the command name. The empty case has returned above, so begin() + 1
  // is valid, and args lives until the command has finished.
  const std::span<const std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    return kit::cli::PrintHelp(kHelp);
  }
  if (command == "--version") {
    // The version is joined to the text as adjacent string literals, so ZORBANT_VERSION has to be
    // defined as a quoted string when this is built.
    std::cout << "zorbant-kit " ZORBANT_VERSION "\n";
    return kit::cli::kExitOk;
  }
  if (command == "article") return kit::cli::RunArticleCommand(rest);
  if (command == "picture") return kit::cli::RunPictureCommand(rest);
  if (command == "font") return kit::cli::RunFontCommand(rest);
  if (command == "levels") return kit::cli::RunLevelsCommand(rest);
  if (command == "check") return kit::cli::RunCheckCommand(rest);
  if (command == "catalogue") return kit::cli::RunCatalogueCommand(rest);
  if (command == "export") return kit::cli::RunExportCommand(rest);
  // The command is text from outside, so it is passed through Excerpt and printed by PrintMessage,
  // which escapes control characters.
  kit::cli::PrintMessage("zorbant-kit: unknown command '" + formats::Excerpt(command) +
                         "' (see 'zorbant-kit --help')");
  return kit::cli::kExitUsage;
}

}  // namespace

// Every input is limited and checked, so these are the last resort: one line and exit code 1,
// never an abort.
int main(int argc, char** argv) {
  // A reader that goes away (a closed pipe given as -o, `| head`) is a failed write with its
  // one line, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  // The handlers go from special to general. bad_alloc derives from std::exception, so it has to
  // come first or its own message would never appear.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Written as a plain literal, because PrintMessage builds strings and could need memory again
    // just when there is none.
    std::cerr << "zorbant-kit: out of memory\n";
  } catch (const std::exception& error) {
    kit::cli::PrintMessage(std::string("zorbant-kit: internal error: ") + error.what());
  } catch (...) {
    std::cerr << "zorbant-kit: internal error\n";
  }
  // Reached only after one of the handlers, since the try block returns on its normal path.
  return kit::cli::kExitBadInput;
}
