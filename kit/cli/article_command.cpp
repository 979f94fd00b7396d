// zorbant-kit article decode|encode
#include <string>

#include "kit/cli/commands.h"
#include "kit/cli/options.h"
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

int Decode(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError("article decode", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1) {
    return UsageError("article decode", "expected one input file");
  }
  const std::string& in = parsed.positional[0];
  Bytes bytes;
  Article article;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  if (!DecodeArticle(bytes, article, error)) return InputError(in + ": " + error);
  const std::string text = FormatArticleText(article);
  const std::span<const uint8_t> out(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!WriteOutput(parsed.Value("-o"), out, error)) return InputError(error);
  return kExitOk;
}

int Encode(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError("article encode", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1 || !parsed.values.count("-o")) {
    return UsageError("article encode", "expected one input file and -o OUT.dat");
  }
  const std::string& in = parsed.positional[0];
  Bytes bytes;
  Article article;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ParseArticleText(text, article, error)) return InputError(in + ": " + error);
  if (!WriteOutput(parsed.Value("-o"), EncodeArticle(article), error)) return InputError(error);
  return kExitOk;
}

}  // namespace

int RunArticleCommand(std::span<const std::string> args) {
  if (args.empty()) return UsageError("article", "expected 'decode' or 'encode'");
  if (args[0] == "--help" || args[0] == "-h") return PrintHelp(kHelp);
  if (args[0] == "decode") return Decode(args.subspan(1));
  if (args[0] == "encode") return Encode(args.subspan(1));
  return UsageError("article", "unknown action '" + args[0] + "', expected 'decode' or 'encode'");
}

}  // namespace kit::cli
