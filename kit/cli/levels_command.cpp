// zorbant-kit levels decode|encode
#include <string>

#include "kit/cli/commands.h"
#include "kit/cli/options.h"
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

int Decode(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError("levels decode", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1) return UsageError("levels decode", "expected one input file");
  const std::string& in = parsed.positional[0];
  Bytes bytes;
  LevelFile file;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  if (!DecodeLevels(bytes, file, error)) return InputError(in + ": " + error);
  const std::string text = FormatLevelsText(file);
  const std::span<const uint8_t> out(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!WriteOutput(parsed.Value("-o"), out, error)) return InputError(error);
  return kExitOk;
}

int Encode(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError("levels encode", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1 || !parsed.values.count("-o")) {
    return UsageError("levels encode", "expected one input file and -o OUT.dat");
  }
  const std::string& in = parsed.positional[0];
  Bytes bytes;
  LevelFile file;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ParseLevelsText(text, file, error)) return InputError(in + ": " + error);
  if (!WriteOutput(parsed.Value("-o"), EncodeLevels(file), error)) return InputError(error);
  return kExitOk;
}

}  // namespace

int RunLevelsCommand(std::span<const std::string> args) {
  if (args.empty()) return UsageError("levels", "expected 'decode' or 'encode'");
  if (args[0] == "--help" || args[0] == "-h") return PrintHelp(kHelp);
  if (args[0] == "decode") return Decode(args.subspan(1));
  if (args[0] == "encode") return Encode(args.subspan(1));
  return UsageError("levels", "unknown action '" + args[0] + "', expected 'decode' or 'encode'");
}

}  // namespace kit::cli
