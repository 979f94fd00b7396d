/*
 * Turns the argument list into an Options record, or into one line that says what is wrong.
 * ParseOptions walks the arguments from left to right and stores each value as it goes, with the
 * small parsers above it turning text into numbers within range. On the way it gathers the names
 * of the options that belong to the window or to headless runs. These are held against --headless
 * after the walk, so that check does not depend on the order of the line. The first mistake found
 * ends the parse.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "formats/message_text.h"

namespace app {

namespace {

// Takes two digits for each part. The %c catches a character left over after the seconds, which
// would make the count 4, and the length test turns away short forms: 9:30:00 gives three numbers
// but has 7 characters. The options are written after the range checks, so a refused time leaves
// the clock as it was.
bool ParseClock(const std::string& text, Options& options) {
  int h, m, s;
  char end;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &end) != 3 || text.size() != 8) {
    return false;
  }
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  options.clock_hours = h, options.clock_minutes = m, options.clock_seconds = s;
  return true;
}

// The number must fill the whole text: 10s stops at the s and is refused, while 1e3 is 1000.
// from_chars also reads inf and nan, which the isfinite test keeps out, as neither could serve as
// a time limit.
bool ParseSeconds(const std::string& text, double& seconds) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) &&
         seconds > 0;
}

// A number too large for an int comes back as an error and 4x fails the end test. 0 is refused as
// well, so it remains the mark for a size left to the window.
bool ParseScale(const std::string& text, int& scale) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  return error == std::errc() && end == text.data() + text.size() && scale >= 1 && scale <= 16;
}

// Options that make sense in one mode. A name in neither list, such as --force or --stats, is
// taken in both, so a new option for one mode has to be added here as well as to the chain in
// ParseOptions.
constexpr const char* kWindowOnly[] = {"--fullscreen", "--scale",  "--no-aspect", "--integer",
                                       "--record",     "--replay", "--shots-dir", "--typematic"};
constexpr const char* kHeadlessOnly[] = {"--script", "--shots", "--clock", "--max-time",
                                         "--frames", "--video"};

}  // namespace

// One literal joined from its pieces by the compiler, which is why the #ifdef can stand in the
// middle of it and choose the ending for the system.
std::string UsageText() {
  return "usage: zorbant [--catalogue FILE] [--fullscreen] [--scale N] [--no-aspect] [--integer]\n"
         "               [--record FILE | --replay FILE [--force]] [--shots-dir DIR]\n"
         "               [--typematic pc|host] [--stats] [--verbose] [ISSUE]\n"
         "       zorbant --headless [--catalogue FILE] [--script FILE|-] [--shots DIR]\n"
         "               [--clock HH:MM:SS] [--max-time SECONDS] [--frames FILE] [--video FILE]\n"
         "               [--stats]\n"
         "               [--force] [--verbose] [ISSUE]\n"
         "       zorbant --help | --version\n"
         "\n"
         "Runs the ZORBANT disk magazine. ISSUE is the issue as it was kept: its folder, an\n"
         "archive (ZIP, LHA/LZH, RAR, 7z, tar, ISO) or a floppy's disk image (.img, .ima, .vfd),\n"
         "read as it is, without unpacking it. Without one: the current directory when it holds\n"
         "an issue (pics/layout0.s13), else the demo issue built with the program. Its table of\n"
         "contents is FILE, else catalog.txt in the issue's folder, else the one inside the\n"
         "magazine's own program file there (*.EXE). To run an original issue, give it with the\n"
         "program file in it: zorbant /path/to/ZORBANT or zorbant ~/Downloads/zorbant-1-95.zip.\n"
         "\n"
         "  --data ISSUE        the same as giving ISSUE\n"
         "  --catalogue FILE    the table of contents: a catalog.txt or the magazine's .EXE\n"
         "  --fullscreen        start in full screen\n"
         "  --scale N           the window's size as N times the screen (1 to 16)\n"
         "  --no-aspect         square pixels instead of the 4:3 picture of the monitor\n"
         "  --integer           scale by whole multiples only, black borders around\n"
         "  --record FILE       write every input of the run to FILE, to be replayed\n"
         "  --replay FILE       play a recording back in the window (Esc ends it)\n"
         "  --force             replay a recording made on another issue or version\n"
         "  --shots-dir DIR     where Ctrl+F5 saves screenshots (default: the pictures\n"
         "                      folder's zorbant/)\n"
         "  --typematic pc|host held keys repeat as the PC's keyboard did (pc, the default:\n"
         "                      after 500 ms, 10.9 a second) or at the host's rate\n"
         "  --stats             one line of figures on standard error at the end\n"
         "  --verbose           say where the table of contents was found\n"
         "  --headless          run without a window, on a virtual clock, driven by a script\n"
         "  --script FILE|-     the script of input, shots and state dumps (- reads stdin)\n"
         "  --shots DIR         where relative shot and state files go (default: .)\n"
         "  --clock HH:MM:SS    the time of day the clock starts at (default: 12:00:00)\n"
         "  --max-time SECONDS  the longest run in virtual seconds (default: 600); exit 124\n"
         "  --frames FILE       every frame shown, one line each: number, time, hash\n"
         "  --video FILE        every frame shown at its time, as an animation (.gif, .webp)\n"
         "  --help              this text\n"
         "  --version           the program's version\n"
         "\n"
         "In the window: Alt+Enter full screen, Ctrl+F5 screenshot, Ctrl+F10 releases or holds\n"
         "the mouse, Ctrl+Pause or Ctrl+C ends the program. Full screen, the window's size and\n"
         "the settings above are kept in "
#ifdef _WIN32
         "%APPDATA%\\zorbant\\zorbant.conf.\n";
#else
         "$XDG_CONFIG_HOME/zorbant/zorbant.conf.\n";
#endif
}

// When an option with a value is repeated, the last one wins; the issue is the exception, as a
// second one is an error. On failure the options hold what was read up to the mistake, so look at
// error first.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  std::vector<std::string> window_options, headless_options;
  // Sets the error and returns a copy of parsed, so that each mistake can be a single return
  // statement.
  auto fail = [&parsed](const std::string& message) {
    parsed.error = message;
    return parsed;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Steps i onto the value, so the loop does not read it again as an argument of its own. The
    // next argument is taken whatever it looks like, which is how "-" reaches --script.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    // KeptSettings looks its names up in this list to see what the file may not override. Values
    // do not get in, since value() has stepped past them: --scale 3 adds just "--scale".
    if (argument.rfind("--", 0) == 0) parsed.given.push_back(argument);
    for (const char* name : kWindowOnly) {
      if (argument == name) window_options.push_back(argument);
    }
    for (const char* name : kHeadlessOnly) {
      if (argument == name) headless_options.push_back(argument);
    }
    std::string text;
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--stats") {
      options.stats = true;
    } else if (argument == "--verbose") {
      options.verbose = true;
    } else if (argument == "--record") {
      if (!value(text)) return fail("--record needs the file to write the run to");
      options.record = text;
    } else if (argument == "--replay") {
      if (!value(text)) return fail("--replay needs a recording (zorbant --record FILE)");
      options.replay = text;
    } else if (argument == "--force") {
      options.force = true;
    } else if (argument == "--fullscreen") {
      options.fullscreen = true;
    } else if (argument == "--no-aspect") {
      options.keep_aspect = false;
    } else if (argument == "--integer") {
      options.integer = true;
    } else if (argument == "--data") {
      if (!value(text)) return fail("--data needs the issue: its folder, archive or disk image");
      // The issue can come from here or from the bare argument further down. Both places test for
      // an earlier one, so two issues are refused in either order.
      if (options.issue) {
        return fail("give one issue, not both " + formats::Excerpt(*options.issue) + " and " +
                    formats::Excerpt(text));
      }
      options.issue = text;
    } else if (argument == "--catalogue") {
      if (!value(text))
        return fail("--catalogue needs a file: a catalog.txt or the magazine's .EXE");
      options.catalogue = text;
    } else if (argument == "--scale") {
      if (!value(text) || !ParseScale(text, options.scale)) {
        return fail("--scale needs a whole number from 1 to 16");
      }
    } else if (argument == "--shots-dir") {
      if (!value(text)) return fail("--shots-dir needs a directory");
      options.window_shots = text;
    } else if (argument == "--typematic") {
      // With other words refused here, the comparison below can take anything but host to mean pc.
      if (!value(text) || (text != "pc" && text != "host")) {
        return fail("--typematic needs pc (the PC keyboard's rate) or host");
      }
      options.host_typematic = text == "host";
    } else if (argument == "--script") {
      if (!value(text)) return fail("--script needs a file name, or - for standard input");
      options.script = text;
    } else if (argument == "--shots") {
      if (!value(text)) return fail("--shots needs a directory");
      options.shots_dir = text;
    } else if (argument == "--clock") {
      if (!value(text) || !ParseClock(text, options)) {
        return fail("--clock needs a time of day as HH:MM:SS, such as 09:30:00");
      }
    } else if (argument == "--video") {
      // The ending is compared letter for letter, so out.gif passes and out.GIF does not.
      if (!value(text) || !(text.ends_with(".gif") || text.ends_with(".webp"))) {
        return fail("--video needs a file name ending in .gif or .webp");
      }
      options.video = text;
    } else if (argument == "--frames") {
      if (!value(text)) return fail("--frames needs a file name");
      options.frames = text;
    } else if (argument == "--max-time") {
      if (!value(text) || !ParseSeconds(text, options.max_seconds)) {
        return fail("--max-time needs a number of seconds above 0");
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A lone "-" is one character long, so it does not come here but goes on as the name of an
      // issue.
      return fail("unknown option '" + formats::Excerpt(argument) + "'; see zorbant --help");
    } else {
      if (options.issue) {
        return fail("give one issue, not both " + formats::Excerpt(*options.issue) + " and " +
                    formats::Excerpt(argument));
      }
      options.issue = argument;
    }
  }
  // Help and version skip the checks of options against each other: --help --headless --scale 2 is
  // no error. A mistake met during the walk has already returned by now.
  if (options.help || options.version) return parsed;
  if (options.record && options.replay) return fail("--record and --replay go one at a time");
  // The message names the first offender: --headless --integer --scale 2 complains of --integer.
  if (options.headless && !window_options.empty()) {
    return fail(window_options.front() + " is for the window; leave it out with --headless");
  }
  // --clock 09:30:00 without --headless was parsed and stored above, but is refused here rather
  // than silently having no effect.
  if (!options.headless && !headless_options.empty()) {
    return fail(headless_options.front() + " works only with --headless");
  }
  return parsed;
}

}  // namespace app
