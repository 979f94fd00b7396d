/*
 * Runs decode or encode for a format described by a TextForm, which supplies the command name, the
 * help text and the two conversion functions. Both directions check the arguments, read the whole
 * input, convert it in memory and only then write, so a failed conversion produces no output. The
 * format's own code sees just bytes and text; paths, messages and exit codes are handled here.
 */
#include "kit/cli/text_form_command.h"

#include "formats/message_text.h"
#include "kit/cli/options.h"

namespace kit::cli {

namespace {

int Decode(const TextForm& form, std::span<const std::string> args) {
  const std::string name = std::string(form.command) + " decode";
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError(name, error);
  if (parsed.Has("--help")) return PrintHelp(form.help);
  if (parsed.positional.size() != 1) return UsageError(name, "expected one input file");
  const std::string& in = parsed.positional[0];
  // For decode -o is optional. Without it the path is empty, there is no output file to compare
  // with the input, and WriteOutput gets the empty path.
  const std::string out_path = parsed.Value("-o");
  if (!out_path.empty() && OutputReplacesInput(out_path, in)) {
    return OutputOverInputError(name, out_path, in);
  }
  Bytes bytes;
  std::string text;
  if (!ReadHostFile(in, bytes, error)) return InputError(error);
  if (!form.to_text(bytes, text, error)) return InputError(in + ": " + error);
  // A view of the text's bytes, not a copy: text must stay alive and unchanged until WriteOutput
  // returns.
  const std::span<const uint8_t> out(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!WriteOutput(out_path, out, error)) return InputError(error);
  return kExitOk;
}

int Encode(const TextForm& form, std::span<const std::string> args) {
  const std::string name = std::string(form.command) + " encode";
  Arguments parsed;
  std::string error;
  if (!ParseArguments(args, {"-o"}, {}, parsed, error)) return UsageError(name, error);
  if (parsed.Has("--help")) return PrintHelp(form.help);
  if (parsed.positional.size() != 1 || !parsed.values.count("-o")) {
    return UsageError(name, "expected one input file and -o OUT.dat");
  }
  const std::string& in = parsed.positional[0];
  if (OutputReplacesInput(parsed.Value("-o"), in)) {
    return OutputOverInputError(name, parsed.Value("-o"), in);
  }
  Bytes bytes, encoded;
  if (!ReadHostFile(in, bytes, error, kSourceFileLimit)) return InputError(error);
  // The length comes from the file, so a zero byte does not end the text early. The view points
  // into bytes, which must not change while from_text runs.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!form.from_text(text, encoded, error)) return InputError(in + ": " + error);
  if (!WriteOutput(parsed.Value("-o"), encoded, error)) return InputError(error);
  return kExitOk;
}

}  // namespace

// command must not be null, since it is copied into a string before the arguments are looked at.
int RunTextFormCommand(const TextForm& form, std::span<const std::string> args) {
  const std::string command = form.command;
  if (args.empty()) return UsageError(command, "expected 'decode' or 'encode'");
  if (args[0] == "--help" || args[0] == "-h") return PrintHelp(form.help);
  if (args[0] == "decode") return Decode(form, args.subspan(1));
  if (args[0] == "encode") return Encode(form, args.subspan(1));
  return UsageError(
      command, "unknown action '" + formats::Excerpt(args[0]) + "', expected 'decode' or 'encode'");
}

}  // namespace kit::cli
