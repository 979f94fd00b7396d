// The toolkit's command line: arguments of one subcommand, the exit codes, and the few ways a
// command reports what went wrong.
#pragma once
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "kit/formats.h"

namespace kit::cli {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  // options that take a value, e.g. -o OUT
  std::set<std::string> flags;                // options without one, e.g. --dither

  bool Has(const std::string& option) const { return values.count(option) || flags.count(option); }
  std::string Value(const std::string& option) const;
};

// Splits args into positional arguments and the options named. "--help" is always a flag.
bool ParseArguments(std::span<const std::string> args, const std::set<std::string>& with_value,
                    const std::set<std::string>& flags, Arguments& parsed, std::string& error);

// One line on standard error, control characters escaped.
void PrintMessage(const std::string& message);
// "zorbant-kit article encode: <message>", a hint to --help, exit code 2.
int UsageError(const std::string& command, const std::string& message);
// "zorbant-kit export: the output site holds the input site/issue; ...", exit code 2: an
// output that would replace the input it is made from, or a directory holding it.
int OutputOverInputError(const std::string& command, const std::string& output,
                         const std::string& input);
// One line on standard error, exit code 1.
int InputError(const std::string& message);
// Prints text to standard output and returns 0.
int PrintHelp(const std::string& text);

// The output of a command: a file written through a temporary name, or standard output when
// path is empty.
bool WriteOutput(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace kit::cli
