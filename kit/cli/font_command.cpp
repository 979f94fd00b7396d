// zorbant-kit font to-png|from-png
#include <string>

#include "formats/message_text.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"
#include "kit/picture_png.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit font to-png IN.fnt -o OUT.png\n"
    "       zorbant-kit font from-png IN.png -o OUT.fnt\n"
    "\n"
    "The reader font as a 128x192 PNG: a 16x16 grid of 8x12 glyphs, character c at column\n"
    "c mod 16 and row c div 16, white ink on black. from-png takes any PNG of that size and\n"
    "counts every pixel brighter than mid-grey as ink.\n";

// Goes from file bytes to a font, from the font to an image and from there to a PNG. Writing comes
// last, so an input that cannot be read or decoded leaves an existing output alone.
int ToPng(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError("font to-png", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  // The output option is mandatory, as neither direction of this command has a standard output
  // form.
  if (parsed.positional.size() != 1 || !parsed.values.count("-o")) {
    return UsageError("font to-png", "expected one input file and -o OUT.png");
  }
  const std::string& in = parsed.positional[0];
  // Tested before anything is read, since writing over the input would destroy the only source of
  // the conversion.
  if (OutputReplacesInput(parsed.Value("-o"), in)) {
    return OutputOverInputError("font to-png", parsed.Value("-o"), in);
  }
  Bytes bytes;
  ReaderFont font;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  // The decoder sees only bytes, so the file name is added here; ReadHostFile gets the path itself
  // and its message is passed on unchanged.
  if (!DecodeReaderFont(bytes, font, error)) return InputError(in + ": " + error);
  if (!WriteIndexedPng(parsed.Value("-o"), FontToImage(font), error)) return InputError(error);
  return kExitOk;
}

// Mirrors ToPng step by step. The PNG first has to load as an image and then has to be acceptable
// as a font, and the two failures are reported separately.
int FromPng(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError("font from-png", error);
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1 || !parsed.values.count("-o")) {
    return UsageError("font from-png", "expected one input file and -o OUT.fnt");
  }
  const std::string& in = parsed.positional[0];
  if (OutputReplacesInput(parsed.Value("-o"), in)) {
    return OutputOverInputError("font from-png", parsed.Value("-o"), in);
  }
  PngImage png;
  ReaderFont font;
  if (!ReadPng(in, png, error)) return InputError(error);
  // A readable PNG can still be refused here, for instance when it is not of the size that the
  // help text states.
  if (!ImageToFont(png, font, error)) return InputError(in + ": " + error);
  // Written in one atomic step, so a failure midway does not leave half a font under the output
  // name.
  if (!WriteHostFileAtomic(parsed.Value("-o"), EncodeReaderFont(font), error)) {
    return InputError(error);
  }
  return kExitOk;
}

}  // namespace

// Only the action name is looked at here. The rest, including a --help after the action, is left
// to the action's own parser.
int RunFontCommand(std::span<const std::string> args) {
  if (args.empty()) return UsageError("font", "expected 'to-png' or 'from-png'");
  if (args[0] == "--help" || args[0] == "-h") return PrintHelp(kHelp);
  if (args[0] == "to-png") return ToPng(args.subspan(1));
  if (args[0] == "from-png") return FromPng(args.subspan(1));
  return UsageError("font", "unknown action '" + formats::Excerpt(args[0]) +
                                "', expected 'to-png' or 'from-png'");
}

}  // namespace kit::cli
