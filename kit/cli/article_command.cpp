// zorbant-kit article decode|encode
#include <string>

#include "kit/cli/commands.h"
#include "kit/cli/text_form_command.h"
#include "kit/formats.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit article decode IN.dat [-o OUT.txt]\n"
    "       zorbant-kit article encode IN.txt -o OUT.dat\n"
    "\n"
    "decode writes an article file as UTF-8 text, one line per record (to standard output\n"
    "without -o); encode writes the text back as an article file. In the text, characters are\n"
    "those of code page 437 from 32 to 239, {NNN} is a byte by its decimal value (colour codes\n"
    "240..255 and control bytes 0..31), {ink N} the colour code for ink colour N, {{ a '{'.\n"
    "A line holds at most 60 bytes, an article at most 1001 lines. See kit/README.md.\n";

// Decodes into an Article before formatting, so text is assigned only when the whole file decoded.
// On failure the reason is left in error.
bool ToText(std::span<const uint8_t> bytes, std::string& text, std::string& error) {
  Article value;
  if (!DecodeArticle(bytes, value, error)) return false;
  text = FormatArticleText(value);
  return true;
}

// The reverse of ToText, again through an Article. Only parsing can fail here; once the text is
// accepted, encoding has no error path, and bytes stays unassigned when parsing refuses it.
bool FromText(std::string_view text, Bytes& bytes, std::string& error) {
  Article value;
  if (!ParseArticleText(text, value, error)) return false;
  bytes = EncodeArticle(value);
  return true;
}

}  // namespace

int RunArticleCommand(std::span<const std::string> args) {
  // The shared runner gets the command's name, its help and the two converters, so this file holds
  // only what is particular to articles.
  return RunTextFormCommand({"article", kHelp, ToText, FromText}, args);
}

}  // namespace kit::cli
