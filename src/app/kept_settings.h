// The settings file in use for one window run: what it gives the options the command line left
// alone, and what the window changes in it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/settings_file.h"

namespace app {

class KeptSettings {
 public:
  // Reads the file; a damaged one gets one line on standard error, is left as it is for the
  // run (not written over) and gives the defaults.
  explicit KeptSettings(std::filesystem::path path);

  // The file's settings for every option not named on the command line (`given`).
  void ApplyTo(Options& options, const std::vector<std::string>& given) const;

  // The window starts with these (the file's, the command line's or the defaults; scale 0 is
  // the window's own choice).
  void WindowStarts(bool fullscreen, int scale);
  // The window's full screen or size changed: the file is written with what changed, keeping its
  // other settings as they were (a setting from the command line is not kept by this).
  void NoteWindow(bool fullscreen, int scale);

  const Settings& Current() const { return settings_; }

 private:
  std::filesystem::path path_;
  Settings settings_;
  bool writable_ = true;
  bool last_fullscreen_ = false;
  int last_scale_ = 0;
};

}  // namespace app
