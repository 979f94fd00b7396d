/*
 * Sorts one subcommand's arguments and gives the commands common ways to report and to write. A
 * command first calls ParseArguments, then checks for help and for the number of files, as the
 * parser enforces neither. The reporting functions print and return an exit code, so a command can
 * end with a single return statement. Messages go to standard error, while help and results sent
 * to no file go to standard output.
 */
#include "kit/cli/options.h"

#include <cstdio>
#include <iostream>

#include "formats/message_text.h"

namespace kit::cli {

// A missing option and one given an empty value both yield an empty string; Has tells them apart.
std::string Arguments::Value(const std::string& option) const {
  auto found = values.find(option);
  return found == values.end() ? std::string() : found->second;
}

bool ParseArguments(std::span<const std::string> args, const std::set<std::string>& with_value,
                    const std::set<std::string>& flags, Arguments& parsed, std::string& error) {
  // Starts from an empty result, so nothing remains from an earlier use of the same object.
  parsed = Arguments{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.flags.insert("--help");
    } else if (with_value.count(arg)) {
      // The next argument is taken as the value whatever it looks like: in "-o --help" the output
      // is named "--help" and no help is requested.
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      if (parsed.values.count(arg)) {
        error = arg + " given twice";
        return false;
      }
      parsed.values[arg] = args[++i];
    } else if (flags.count(arg)) {
      parsed.flags.insert(arg);
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + formats::Excerpt(arg);
      return false;
    } else {
      parsed.positional.push_back(arg);
    }
  }
  return true;
}

void PrintMessage(const std::string& message) {
  std::cerr << formats::EscapeControls(message) << '\n';
}

int UsageError(const std::string& command, const std::string& message) {
  PrintMessage("zorbant-kit " + command + ": " + message + " (see 'zorbant-kit " + command +
               " --help')");
  return kExitUsage;
}

int OutputOverInputError(const std::string& command, const std::string& output,
                         const std::string& input) {
  // The roles are swapped on purpose. Callers have found that the output would replace the input;
  // if the reverse holds too, both are the same place and the message says "is". Otherwise the
  // output is a directory around the input, and it says "holds".
  PrintMessage("zorbant-kit " + command + ": the output " + output +
               (OutputReplacesInput(input, output) ? " is the input " : " holds the input ") +
               input + ", which writing it would destroy; choose another output");
  return kExitUsage;
}

int InputError(const std::string& message) {
  PrintMessage(message);
  return kExitBadInput;
}

int PrintHelp(const std::string& text) {
  std::cout << text;
  return kExitOk;
}

bool WriteOutput(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  if (!path.empty()) return WriteHostFileAtomic(path, bytes, error);
  // The flush is part of the test, because buffered data may fail only when it leaves the buffer,
  // as on a full disk or a closed pipe.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout)) {
    error = "cannot write to standard output";
    return false;
  }
  return true;
}

}  // namespace kit::cli
