// zorbant-kit picture to-png|from-png
#include <string>

#include "formats/message_text.h"
#include "kit/cli/commands.h"
#include "kit/cli/options.h"
#include "kit/picture_png.h"

namespace kit::cli {

namespace {

constexpr const char* kHelp =
    "usage: zorbant-kit picture to-png IN -o OUT.png\n"
    "       zorbant-kit picture from-png IN.png --as s13|bcl|new -o OUT [--dither]\n"
    "\n"
    "to-png writes an .s13, .bcl or .new picture as an indexed PNG with the picture's palette.\n"
    "from-png makes one of them from a PNG: an indexed PNG is taken as it is (it must not use\n"
    "more colours than the format has), a true-colour PNG is reduced to 256 colours (16 for\n"
    ".new), with --dither spreading the error. Sizes: s13 320x200, new 640x480, bcl from 1x1\n"
    "to 320x200.\n";

// Nothing is written until the input has been read, recognised and converted, so a bad picture
// leaves an existing output file as it was.
int ToPng(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError("picture to-png", error);
  // Help comes before the argument count, so --help works without any file names.
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  if (parsed.positional.size() != 1 || !parsed.values.count("-o")) {
    return UsageError("picture to-png", "expected one input file and -o OUT.png");
  }
  const std::string& in = parsed.positional[0];
  if (OutputReplacesInput(parsed.Value("-o"), in)) {
    return OutputOverInputError("picture to-png", parsed.Value("-o"), in);
  }
  Bytes bytes;
  PictureKind kind;
  IndexedImage image;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  // kind has no value until GuessPictureKind succeeds; the || stops there on failure, so
  // PictureToImage never gets it unset.
  if (!GuessPictureKind(in, bytes, kind, error) || !PictureToImage(kind, bytes, image, error)) {
    return InputError(in + ": " + error);
  }
  if (!WriteIndexedPng(parsed.Value("-o"), image, error)) return InputError(error);
  return kExitOk;
}

// Here --as has to name the format, where to-png finds it from the input: a PNG does not tell
// which of the three is wanted.
int FromPng(std::span<const std::string> args) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o", "--as"}, {"--dither"}, parsed, error)) {
    return UsageError("picture from-png", error);
  }
  if (parsed.Has("--help")) return PrintHelp(kHelp);
  PictureKind kind;
  if (parsed.positional.size() != 1 || !parsed.values.count("-o") || !parsed.values.count("--as")) {
    return UsageError("picture from-png", "expected one input file, --as s13|bcl|new and -o OUT");
  }
  if (!PictureKindFromName(parsed.Value("--as"), kind)) {
    return UsageError("picture from-png", "--as takes s13, bcl or new, not '" +
                                              formats::Excerpt(parsed.Value("--as")) + "'");
  }
  const std::string& in = parsed.positional[0];
  // Tested before the input is read: an OUT that is also the input would replace the source
  // picture.
  if (OutputReplacesInput(parsed.Value("-o"), in)) {
    return OutputOverInputError("picture from-png", parsed.Value("-o"), in);
  }
  PngImage png;
  Bytes out;
  if (!ReadPng(in, png, error)) return InputError(error);
  // The conversion fills out in memory, and the file is written only after it succeeds. It gets no
  // path, so the input's name is put in front of its message here; ReadPng was given the path, and
  // its message is passed on unchanged.
  if (!ImageToPicture(kind, png, parsed.Has("--dither"), out, error)) {
    return InputError(in + ": " + error);
  }
  if (!WriteHostFileAtomic(parsed.Value("-o"), out, error)) return InputError(error);
  return kExitOk;
}

}  // namespace

// The first argument picks the action and the rest go to it, so each action parses only its own
// options. The empty case has to come first, because args[0] on an empty span is undefined
// behaviour.
int RunPictureCommand(std::span<const std::string> args) {
  if (args.empty()) return UsageError("picture", "expected 'to-png' or 'from-png'");
  if (args[0] == "--help" || args[0] == "-h") return PrintHelp(kHelp);
  if (args[0] == "to-png") return ToPng(args.subspan(1));
  if (args[0] == "from-png") return FromPng(args.subspan(1));
  return UsageError("picture", "unknown action '" + formats::Excerpt(args[0]) +
                                   "', expected 'to-png' or 'from-png'");
}

}  // namespace kit::cli
