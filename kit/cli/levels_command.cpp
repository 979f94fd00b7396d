// zorbant-kit levels decode|encode
#include <string>

#include "kit/cli/commands.h"
#include "kit/cli/text_form_command.h"
#include "kit/formats.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit levels decode IN.dat [-o OUT.txt]\n"
    "       zorbant-kit levels encode IN.txt -o OUT.dat\n"
    "\n"
    "decode writes the game's level file as text (to standard output without -o); encode\n"
    "writes the text back. Each level is 'level N', then 'tiles' and 11 rows of 11 tile codes\n"
    "(0..254, '.' for no brick), then 'hits' and 11 rows of 11 hit counts (0..255), row 1 at\n"
    "the top. The game plays levels 0 to 40. See kit/README.md.\n";

// Reads the binary file into a LevelFile and formats that. A file that does not decode gives false
// and a reason in error, with text left unassigned.
bool ToText(std::span<const uint8_t> bytes, std::string& text, std::string& error) {
  LevelFile value;
  if (!DecodeLevels(bytes, value, error)) return false;
  text = FormatLevelsText(value);
  return true;
}

// Parses the text into a LevelFile, then encodes it. Everything that can be refused is refused
// while parsing, so bytes is either the complete file or left unassigned.
bool FromText(std::string_view text, Bytes& bytes, std::string& error) {
  LevelFile value;
  if (!ParseLevelsText(text, value, error)) return false;
  bytes = EncodeLevels(value);
  return true;
}

}  // namespace

int RunLevelsCommand(std::span<const std::string> args) {
  // Both converters are passed as functions, which lets the shared runner treat decode and encode
  // alike for levels and articles.
  return RunTextFormCommand({"levels", kHelp, ToText, FromText}, args);
}

}  // namespace kit::cli
