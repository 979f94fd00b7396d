// The command line of zorbant.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool stats = false;
  bool verbose = false;
  // The issue: a folder, an archive file or a disk image (the argument, or --data).
  std::optional<std::string> issue;
  std::optional<std::string> catalogue;  // in place of the issue's own
  // The window.
  bool fullscreen = false;
  int scale = 0;  // 0: the window backend's choice
  bool keep_aspect = true;
  bool integer = false;                     // whole multiples only, black borders
  std::optional<std::string> record;        // write every input of the run to this file
  std::optional<std::string> replay;        // play this recording back at its pace
  bool force = false;                       // replay a recording made on other files or versions
  bool host_typematic = false;              // --typematic host
  std::optional<std::string> window_shots;  // --shots-dir: where Ctrl+F5 writes
  // Headless runs.
  std::optional<std::string> script;  // a file name, or "-" for standard input
  std::string shots_dir = ".";
  int clock_hours = 12, clock_minutes = 0, clock_seconds = 0;
  double max_seconds = 600;
  std::optional<std::string> frames;  // the log of every frame shown (hash and time)
  std::optional<std::string> video;   // every frame shown, as an animated GIF or WebP
};

// The options of argv[1..]; on a mistake, the one line that says what is wrong.
struct ParsedOptions {
  Options options;
  std::string error;               // empty when the line was understood
  std::vector<std::string> given;  // the options named on the line ("--scale", ...)
};
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace app
