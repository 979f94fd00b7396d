/*
 * Reads a recording from disk and decides whether it fits this program and issue. Both functions
 * report by a message for the user, CheckRecording by returning it and LoadRecording through
 * error.
 */
#include "app/recording_check.h"

#include <fstream>
#include <sstream>

#include "backends/common/issue_identity.h"
#include "backends/common/utf8_path.h"

namespace app {

std::string CheckRecording(const backends::Recording& recording, const std::string& file,
                           const std::filesystem::path& issue_dir, bool force) {
  if (force) return {};
  // A recording that names no version passes. The version is compared first, so when both differ
  // the message speaks of the version.
  if (!recording.version.empty() && recording.version != ZORBANT_VERSION) {
    return file + " was recorded by zorbant " + recording.version + ", this is " + ZORBANT_VERSION +
           "; --force plays it anyway";
  }
  if (!recording.issue.empty() && recording.issue != backends::IssueIdentity(issue_dir)) {
    return file + " was recorded on another issue (its files differ from " + issue_dir.string() +
           "); --force plays it anyway";
  }
  return {};
}

bool LoadRecording(const std::string& file, backends::Recording& recording, std::string& error) {
  std::ifstream in(backends::PathFromUtf8(file), std::ios::binary);
  if (!in) {
    error = "cannot read the recording " + file + "; check the name";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // The assignment happens after a complete parse, so when ParseRecording throws, the caller's
    // recording is unchanged.
    recording = backends::ParseRecording(text.str());
  } catch (const backends::RecordingError& problem) {
    error = file + ": " + problem.what();
    return false;
  }
  return true;
}

}  // namespace app
