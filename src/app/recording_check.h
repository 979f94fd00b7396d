// Whether a recording may be replayed here: made by this version of the program on these files.
#pragma once
#include <filesystem>
#include <string>

#include "backends/common/recording.h"

namespace app {

// Empty when the recording matches (or says nothing of its version or issue), else the line
// that says what differs; with force, always empty.
std::string CheckRecording(const backends::Recording& recording, const std::string& file,
                           const std::filesystem::path& issue_dir, bool force);

// Reads and parses a recording; on failure, error holds the line to show.
bool LoadRecording(const std::string& file, backends::Recording& recording, std::string& error);

}  // namespace app
