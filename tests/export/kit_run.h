// Running the toolkit's binary in a test, as a user runs it: its exit code and what it wrote
// on standard error.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace kit::exporter::test {

using test_support::ReadText;
using test_support::TempDir;

struct KitRun {
  int exit_code = -1;
  std::string errors;
};

// `environment` goes before the command ("SOURCE_DATE_EPOCH=0").
inline KitRun Kit(const TempDir& dir, const std::string& arguments,
                  const std::string& environment = "") {
  const std::string errors = dir / "stderr.txt";
  const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                              std::string(ZORBANT_KIT_BINARY) + " " + arguments + " 2>" + errors +
                              " >/dev/null";
  const int status = std::system(command.c_str());
  KitRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = ReadText(errors);
  return run;
}

// Exports dir/issue with dir/catalog.txt to dir/out; the path of the output.
inline std::string Export(const TempDir& dir, const std::string& format, const std::string& out,
                          KitRun* result = nullptr, const std::string& more = "",
                          const std::string& environment = "") {
  const KitRun run = Kit(dir,
                         "export " + (dir / "issue") + " -o " + (dir / out) + " --format " +
                             format + " --catalogue " + (dir / "catalog.txt") + more,
                         environment);
  if (result) *result = run;
  return dir / out;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace kit::exporter::test
