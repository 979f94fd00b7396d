// Ctrl+F6: every frame the window presents, at its machine time, as an animation in the
// screenshots' folder (zorbant-0001.gif, ...), from one Ctrl+F6 to the next or to the end of
// the run.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace backends {
class AnimationWriter;
}

namespace window {

class VideoCapture {
 public:
  VideoCapture();
  ~VideoCapture();  // a capture still running is finished
  VideoCapture(const VideoCapture&) = delete;
  VideoCapture& operator=(const VideoCapture&) = delete;

  // Starts a capture into the folder, or finishes the one running; says so on standard error.
  void Toggle(uint64_t now_ns, const std::filesystem::path& folder);
  // The window has just presented the screen as the display shows it now.
  void Frame(uint64_t now_ns);

 private:
  void Finish(uint64_t now_ns);
  std::unique_ptr<backends::AnimationWriter> writer_;
  std::string name_;
  uint64_t last_ns_ = 0;
};

}  // namespace window
