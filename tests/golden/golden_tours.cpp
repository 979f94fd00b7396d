// The golden tours: long scripted runs of the demo issue whose every shown frame is kept as a
// hash with its time (TOUR.frames beside TOUR.script). A check replays a tour and stops at the
// first frame that differs, writing the frame it got, the last frame that still matched and a
// picture of the pixels that differ between them.
//
//   golden_tours --issue DIR --golden DIR [--out DIR] TOUR...          check
//   golden_tours --issue DIR --golden DIR --update TOUR...             write TOUR.frames anew
//   golden_tours --issue DIR --golden DIR --out DIR --frame N TOUR     frame N as a PNG
//
// Exit code 0 when every tour matched (or was written), 1 when one differed, 2 on a mistake.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/common/png_writer.h"
#include "backends/headless/frame_log.h"
#include "backends/headless/headless.h"
#include "machine/halt.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;

// Every tour runs on the same clock, so that the menus' clock and the game's serves repeat.
constexpr int kClock[3] = {10, 11, 12};
// The limit handed to Run; a tour that reaches it counts as a mistake (2) and not as a difference
// (1).
constexpr double kMaxSeconds = 900;
constexpr int kStopCode = 1000;  // the check's own halt, outside the program's exit codes

// With frame set, one frame is written as a PNG; with update, the frames are recorded; with
// neither, they are compared. If both are set, frame wins and TOUR.frames is left alone.
struct Settings {
  fs::path issue, golden, out = ".";
  bool update = false;
  std::optional<uint64_t> frame;
  std::vector<std::string> tours;
};

// A frame's number is its index in lines, counted from 0. exit_code stays 0 if the file has no
// header that gives one.
struct Expected {
  int exit_code = 0;
  std::vector<headless::FrameLine> lines;
};

// False means that the file would not open, and text is then unchanged; an empty file gives true
// and an empty text.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

bool WritePng(const fs::path& path, const machine::DisplayImage& image) {
  const std::vector<uint8_t> png = machine::EncodePng(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// White where the two frames show different colours, black where they agree; all white when
// their sizes differ (a mode change).
machine::DisplayImage Difference(const machine::DisplayImage& before,
                                 const machine::DisplayImage& actual) {
  machine::DisplayImage diff;
  diff.width = actual.width;
  diff.height = actual.height;
  // Two colours are enough: entry 0 is black, and entry 1 is white, with 63 as the most a six-bit
  // DAC part can hold.
  diff.dac.fill(0);
  diff.dac[3] = diff.dac[4] = diff.dac[5] = 63;
  const bool same_size = before.width == actual.width && before.height == actual.height;
  diff.pixels.assign(actual.pixels.size(), 1);
  if (!same_size) return diff;
  for (size_t i = 0; i < actual.pixels.size(); ++i) {
    // Colours are compared and not palette indices, so a palette change marks pixels whose index
    // stayed the same, and two indices of equal colour agree. The result, 0 or 1, is itself one of
    // the two entries set above.
    const uint8_t* a = &before.dac[before.pixels[i] * 3];
    const uint8_t* b = &actual.dac[actual.pixels[i] * 3];
    diff.pixels[i] = a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
  }
  return diff;
}

std::string Seconds(uint64_t us) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f s", static_cast<double>(us) / 1e6);
  return text;
}

bool ReadExpected(const fs::path& path, Expected& expected) {
  std::string text;
  if (!ReadFile(path, text)) return false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Write puts the exit code in its first header line, as in "# golden tour x: 500 frames, exit
    // code 0"; the 10 skipped below is the length of "exit code ".
    const size_t code = line.find("exit code ");
    if (line.rfind("#", 0) == 0 && code != std::string::npos) {
      expected.exit_code = std::stoi(line.substr(code + 10));
    } else if (auto frame = headless::ParseFrameLine(line)) {
      expected.lines.push_back(*frame);
    }
  }
  return true;
}

// An object serves one run: got_, before_ and stop_result_ gather that run's state and are not
// reset. Frame is called back while Run is inside machine.Run, and leaves its verdict in
// stop_result_.
class Tour {
 public:
  Tour(const Settings& settings, std::string name) : settings_(settings), name_(std::move(name)) {}

  // 0 when the tour matched or was written, 1 when it differed, 2 when it could not run.
  int Run() {
    std::string script;
    const fs::path script_path = settings_.golden / (name_ + ".script");
    const fs::path frames_path = settings_.golden / (name_ + ".frames");
    if (!ReadFile(script_path, script)) return Mistake("cannot read " + script_path.string());
    // An update needs no earlier frames file; a check does, and so does --frame.
    if (!settings_.update && !ReadExpected(frames_path, expected_)) {
      return Mistake("cannot read " + frames_path.string() +
                     "; write it with scripts/update-golden.sh");
    }
    headless::Machine machine;
    machine.SetIssueDir(settings_.issue);
    machine.SetShotsDir(settings_.out);
    machine.SetClock(kClock[0], kClock[1], kClock[2]);
    machine.Reset();
    machine.SetConsoleEcho(false);
    try {
      machine.LoadScript(script);
    } catch (const headless::ScriptError& error) {
      return Mistake(script_path.string() + ": " + error.what());
    }
    machine.SetFrameObserver(
        [this](uint64_t start_ns, const machine::DisplayImage& image) { Frame(start_ns, image); });
    const headless::RunResult result = machine.Run(RunMagazine, kMaxSeconds);
    if (!result.error.empty()) return Mistake(result.error);
    // The order of these tests matters: kStopCode means that Frame or Compare stopped the run, and
    // stop_result_ holds the answer. Past this point the program ended by itself or ran out of
    // time, and an update is written just for a run that ended.
    if (result.exit_code == kStopCode) return stop_result_;
    if (result.timed_out) return Mistake("the program had not ended after the tour");
    if (settings_.frame)
      return Mistake("the tour shows no frame " + std::to_string(*settings_.frame));
    if (settings_.update) return Write(frames_path, result.exit_code);
    // Frames beyond the expected ones are caught in Compare, so a run that is too short is left to
    // find here. With 480 of 500 frames shown, got_.size() is 480, the number of the first missing
    // frame.
    if (got_.size() < expected_.lines.size()) {
      const headless::FrameLine& missing = expected_.lines[got_.size()];
      std::printf(
          "golden tour %s: the run ended after %zu frames; frame %llu at %s was expected "
          "(hash %s)\n",
          name_.c_str(), got_.size(), static_cast<unsigned long long>(missing.number),
          Seconds(missing.start_us).c_str(), missing.hash.c_str());
      return 1;
    }
    // All the frames can match and the program still end with another code.
    if (result.exit_code != expected_.exit_code) {
      std::printf("golden tour %s: exit code %d, expected %d\n", name_.c_str(), result.exit_code,
                  expected_.exit_code);
      return 1;
    }
    std::printf("golden tour %s: %zu frames as expected\n", name_.c_str(), got_.size());
    return 0;
  }

 private:
  int Mistake(const std::string& message) {
    std::fprintf(stderr, "golden_tours: %s: %s\n", name_.c_str(), message.c_str());
    return 2;
  }

  void Frame(uint64_t start_ns, const machine::DisplayImage& image) {
    // The number is the count of frames kept so far, so it must be taken before push_back. Time is
    // cut to whole microseconds, 1234567 ns to 1234, the unit the expected times are in.
    const headless::FrameLine line{got_.size(), start_ns / 1000, headless::FrameHash(image)};
    if (settings_.frame && *settings_.frame == line.number) {
      const fs::path path =
          settings_.out / (name_ + "-frame-" + std::to_string(line.number) + ".png");
      stop_result_ = WritePng(path, image) ? 0 : Mistake("cannot write " + path.string());
      if (stop_result_ == 0) std::printf("%s\n", path.string().c_str());
      // stop_result_ has to be set before the halt, as Run returns it on seeing kStopCode.
      machine::Halt(kStopCode);
    }
    if (!settings_.update && !settings_.frame) Compare(line, image);
    got_.push_back(line);
    // Kept after Compare, which needs the frame before this one for its pictures.
    before_ = image;
  }

  void Compare(const headless::FrameLine& line, const machine::DisplayImage& image) {
    // Null when the run shows more frames than were recorded, which counts as a difference.
    const headless::FrameLine* want =
        line.number < expected_.lines.size() ? &expected_.lines[line.number] : nullptr;
    // Time counts as well as content: the same picture shown 1 microsecond later is a difference.
    if (want && want->hash == line.hash && want->start_us == line.start_us) return;
    const std::string stem = name_ + "-frame-" + std::to_string(line.number);
    const fs::path actual = settings_.out / (stem + "-actual.png");
    const fs::path before = settings_.out / (stem + "-before.png");
    const fs::path diff = settings_.out / (stem + "-diff.png");
    std::printf("golden tour %s: frame %llu at %s differs: ", name_.c_str(),
                static_cast<unsigned long long>(line.number), Seconds(line.start_us).c_str());
    if (want) {
      std::printf("expected hash %s at %s, got %s\n", want->hash.c_str(),
                  Seconds(want->start_us).c_str(), line.hash.c_str());
    } else {
      std::printf("the run shows more frames than the %zu expected (got %s)\n",
                  expected_.lines.size(), line.hash.c_str());
    }
    bool written = WritePng(actual, image);
    // Frame 0 has none before it and gets the actual picture alone. For a later frame before_ is
    // known to have matched, as the first difference ends the run.
    if (line.number > 0)
      written = written && WritePng(before, before_) && WritePng(diff, Difference(before_, image));
    if (written) {
      // The joined string is a temporary that lives until the end of the whole printf statement,
      // so its c_str() stays valid during the call.
      std::printf("  wrote %s%s\n", actual.string().c_str(),
                  line.number > 0
                      ? (", " + before.string() + " (frame " + std::to_string(line.number - 1) +
                         ", the last that matched), " + diff.string() +
                         " (white: pixels that differ from it)")
                            .c_str()
                      : "");
    } else {
      std::printf("  could not write the pictures into %s\n", settings_.out.string().c_str());
    }
    std::printf(
        "  the expected frame: run `golden_tours --issue ISSUE --golden tests/golden "
        "--out DIR --frame %llu %s` from a build of a commit that passed\n",
        static_cast<unsigned long long>(line.number), name_.c_str());
    stop_result_ = 1;
    machine::Halt(kStopCode);
  }

  int Write(const fs::path& path, int exit_code) {
    std::ofstream out(path, std::ios::trunc);
    // ReadExpected searches this line for "exit code " after a leading #, so the two must change
    // together.
    out << "# golden tour " << name_ << ": " << got_.size() << " frames, exit code " << exit_code
        << "\n# frame, machine time it began (s), hash; made by scripts/update-golden.sh\n";
    for (const headless::FrameLine& line : got_) out << headless::FormatFrameLine(line) << '\n';
    // Closing flushes what is still buffered, so the test after it sees a failed write.
    out.close();
    if (!out) return Mistake("cannot write " + path.string());
    std::printf("golden tour %s: wrote %zu frames to %s\n", name_.c_str(), got_.size(),
                path.string().c_str());
    return 0;
  }

  // A reference, so the Settings in main must outlive the Tour.
  const Settings& settings_;
  std::string name_;
  Expected expected_;
  std::vector<headless::FrameLine> got_;
  machine::DisplayImage before_;
  int stop_result_ = 0;
};

std::optional<Settings> ParseArguments(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // An option without its value, such as --out at the end, matches none of the branches that
    // need one and falls to the "--" test, which leads to the usage text.
    const bool has_value = i + 1 < argc;
    if (argument == "--issue" && has_value) {
      settings.issue = argv[++i];
    } else if (argument == "--golden" && has_value) {
      settings.golden = argv[++i];
    } else if (argument == "--out" && has_value) {
      settings.out = argv[++i];
    } else if (argument == "--frame" && has_value) {
      settings.frame = std::stoull(argv[++i]);
    } else if (argument == "--update") {
      settings.update = true;
    } else if (argument.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      settings.tours.push_back(argument);
    }
  }
  if (settings.issue.empty() || settings.golden.empty() || settings.tours.empty())
    return std::nullopt;
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Settings> settings = ParseArguments(argc, argv);
  if (!settings) {
    std::fputs(
        "usage: golden_tours --issue DIR --golden DIR [--out DIR] [--update | --frame N] "
        "TOUR...\n",
        stderr);
    return 2;
  }
  // A failure here does not stop the tours, as a check that matches writes no pictures; it shows
  // up when a picture cannot be written.
  std::error_code ignored;
  fs::create_directories(settings->out, ignored);
  // The tours after a failed one still run, and the largest result wins: 0, 2, 1 gives 2.
  int worst = 0;
  for (const std::string& name : settings->tours)
    worst = std::max(worst, Tour(*settings, name).Run());
  return worst;
}
