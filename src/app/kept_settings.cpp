/*
 * Lays the settings file beneath the command line and writes the window's later changes back to
 * it. The constructor loads the file, and ApplyTo fills in the options that were not given.
 * WindowStarts sets the baseline that NoteWindow compares with, so it has to come before the first
 * NoteWindow.
 */
#include "app/kept_settings.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

bool Given(const std::vector<std::string>& given, const char* name) {
  return std::find(given.begin(), given.end(), name) != given.end();
}

}  // namespace

KeptSettings::KeptSettings(std::filesystem::path path) : path_(std::move(path)) {
  if (path_.empty()) {
    // Without a path the defaults stand, and changes stay in memory for the run.
    writable_ = false;
    return;
  }
  ParsedSettings parsed = LoadSettings(path_);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zorbant: %s: %s; using the defaults (the file is left as it is)\n",
                 path_.string().c_str(), parsed.error.c_str());
    writable_ = false;
  }
  settings_ = parsed.settings;
}

void KeptSettings::ApplyTo(Options& options, const std::vector<std::string>& given) const {
  if (settings_.scale && !Given(given, "--scale")) options.scale = *settings_.scale;
  if (settings_.fullscreen && !Given(given, "--fullscreen"))
    options.fullscreen = *settings_.fullscreen;
  if (settings_.integer_scaling && !Given(given, "--integer"))
    options.integer = *settings_.integer_scaling;
  if (settings_.shots_dir && !Given(given, "--shots-dir"))
    options.window_shots = *settings_.shots_dir;
  if (settings_.host_typematic && !Given(given, "--typematic"))
    options.host_typematic = *settings_.host_typematic;
}

void KeptSettings::WindowStarts(bool fullscreen, int scale) {
  last_fullscreen_ = fullscreen;
  last_scale_ = scale;
}

void KeptSettings::NoteWindow(bool fullscreen, int scale) {
  if (fullscreen == last_fullscreen_ && scale == last_scale_) return;
  // Each value is compared with the baseline, not with the file. If the file says scale 3 and
  // --scale 2 started the window, going full screen stores fullscreen and leaves the 3 alone.
  if (fullscreen != last_fullscreen_) settings_.fullscreen = fullscreen;
  if (scale != last_scale_ && scale > 0) settings_.scale = scale;
  last_fullscreen_ = fullscreen;
  last_scale_ = scale;
  if (!writable_) return;
  std::string error;
  if (!SaveSettings(path_, settings_, error)) {
    std::fprintf(stderr, "zorbant: the settings are not kept: %s\n", error.c_str());
    writable_ = false;  // said once
  }
}

}  // namespace app
