/*
 * Turns "key = value" text into a Settings and back, and moves that text between memory and a
 * file. LoadSettings reads the file whole and hands it to ParseSettings, which passes a line's key
 * and value to TakeLine; SaveSettings writes what FormatSettings makes. A setting that was not
 * named stays empty on the way in and is left out on the way out, so "not set" survives the round
 * trip.
 */
#include "app/settings_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "backends/common/trim_blanks.h"

#ifdef _WIN32
#include "backends/win32/host_process.h"
#endif

namespace app {

namespace {

// Only these exact lower-case words count: "Yes" gives an empty result, which the caller can tell
// from a plain no.
std::optional<bool> YesNo(std::string_view value) {
  if (value == "yes" || value == "true" || value == "on" || value == "1") return true;
  if (value == "no" || value == "false" || value == "off" || value == "0") return false;
  return {};
}

// The problem with one "key = value" line, or empty when it was taken into settings.
std::string TakeLine(std::string_view key, std::string_view value, Settings& settings) {
  if (key == "scale") {
    int scale = 0;
    // from_chars stops at the first character that is not part of the number, so "2x" leaves end
    // short of the value's end and is refused; 99999999999 does not fit an int and comes back as
    // an error.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (error != std::errc() || end != value.data() + value.size() || scale < 1 || scale > 16) {
      return "scale must be a whole number from 1 to 16";
    }
    settings.scale = scale;
  } else if (key == "fullscreen" || key == "integer") {
    const std::optional<bool> flag = YesNo(value);
    if (!flag) return std::string(key) + " must be yes or no";
    (key == "fullscreen" ? settings.fullscreen : settings.integer_scaling) = flag;
  } else if (key == "shots_dir") {
    if (value.empty()) return "shots_dir needs a folder";
    settings.shots_dir = std::string(value);
  } else if (key == "typematic") {
    if (value != "pc" && value != "host") return "typematic must be pc or host";
    settings.host_typematic = value == "host";
  }
  // A key that matched nothing above arrives here too and counts as taken.
  return {};
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  if (text.find('\0') != std::string_view::npos) {
    parsed.error = "it is not a text file";
    return parsed;
  }
  int number = 0;
  while (!text.empty()) {
    // Counted before blank lines and comments are skipped, so the number in an error is the line's
    // place in the file.
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = backends::TrimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    // Split at the first equals sign: "shots_dir = a=b" names the folder a=b.
    const size_t equals = line.find('=');
    std::string problem;
    if (equals == std::string_view::npos) {
      problem = "not a \"key = value\" line";
    } else {
      problem = TakeLine(backends::TrimBlanks(line.substr(0, equals)),
                         backends::TrimBlanks(line.substr(equals + 1)), parsed.settings);
    }
    if (!problem.empty()) {
      // One bad line takes back the settings of the lines before it, so a caller gets all or none.
      parsed.settings = Settings{};
      parsed.error = "line " + std::to_string(number) + ": " + problem;
      return parsed;
    }
  }
  return parsed;
}

std::string FormatSettings(const Settings& settings) {
  std::string text =
      "# zorbant's settings, kept by the program when they change in its window.\n"
      "# The command line overrides them. Keys: scale (1 to 16), fullscreen, integer (yes or\n"
      "# no), shots_dir (the screenshots' folder), typematic (pc or host).\n";
  auto yes_no = [](bool flag) { return flag ? "yes" : "no"; };
  if (settings.scale) text += "scale = " + std::to_string(*settings.scale) + "\n";
  if (settings.fullscreen)
    text += std::string("fullscreen = ") + yes_no(*settings.fullscreen) + "\n";
  if (settings.integer_scaling)
    text += std::string("integer = ") + yes_no(*settings.integer_scaling) + "\n";
  if (settings.shots_dir) text += "shots_dir = " + *settings.shots_dir + "\n";
  if (settings.host_typematic)
    text += std::string("typematic = ") + (*settings.host_typematic ? "host" : "pc") + "\n";
  return text;
}

std::filesystem::path SettingsPath() {
#ifdef _WIN32
  // Windows keeps a program's settings in the user's roaming application data.
  const std::filesystem::path app_data = win32::AppDataFolder();
  if (app_data.empty()) return {};
  return app_data / "zorbant" / "zorbant.conf";
#else
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // The XDG rules have a relative path here ignored, so it falls back to HOME like an unset one.
  if (config && config[0] == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return base / "zorbant" / "zorbant.conf";
#endif
}

ParsedSettings LoadSettings(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return ParseSettings(text.str());
}

bool SaveSettings(const std::filesystem::path& path, const Settings& settings, std::string& error) {
  std::error_code ignored;
  // A failure here is not reported by itself: without the folder, opening the new file fails
  // below.
  std::filesystem::create_directories(path.parent_path(), ignored);
  // Written beside it and renamed over it: a reader, or a crash, never meets half a file.
  std::filesystem::path fresh = path;
  // The same folder keeps the rename within one file system, and the random ending makes it
  // unlikely that two savers write into one new file.
  fresh += ".new-" + std::to_string(std::random_device{}());
  const std::string text = FormatSettings(settings);
  bool written;
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing pushes out what is still buffered, so a full disk may show only now; the stream is
    // tested after it.
    out.close();
    written = static_cast<bool>(out);
  }
#ifndef _WIN32
  // On the disk before it takes the old file's place.
  if (written) {
    const int fd = ::open(fresh.c_str(), O_RDONLY);
    written = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
#endif
  if (written) {
    std::error_code renamed;
    std::filesystem::rename(fresh, path, renamed);
    written = !renamed;
  }
  if (!written) {
    std::filesystem::remove(fresh, ignored);
    error = "cannot write " + path.string() + "; check that the folder is writable";
  }
  return written;
}

}  // namespace app
