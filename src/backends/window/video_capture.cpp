/*
 * Records presented frames into a numbered GIF when built with ZORBANT_WINDOW_VIDEO; otherwise
 * Toggle only prints a notice. A non-null writer_ means a capture is running: Toggle starts or
 * ends it, and Frame adds to it in between.
 */
#include "backends/window/video_capture.h"

#include <cstdio>
#include <filesystem>

#ifdef ZORBANT_WINDOW_VIDEO
#include "backends/common/animation.h"
#include "machine/display.h"
#endif

namespace window {

#ifdef ZORBANT_WINDOW_VIDEO

namespace {

std::filesystem::path FreshVideoName(const std::filesystem::path& here) {
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "zorbant-%04d.gif", number);
    std::error_code ignored;
    if (!std::filesystem::exists(here / name, ignored)) return here / name;
  }
}

}  // namespace

VideoCapture::VideoCapture() = default;
VideoCapture::~VideoCapture() {
  // No current time is at hand here, so the capture ends at the time of its last frame.
  if (writer_) Finish(last_ns_);
}

void VideoCapture::Toggle(uint64_t now_ns, const std::filesystem::path& folder) {
  if (writer_) {
    Finish(now_ns);
    return;
  }
  const std::filesystem::path path = FreshVideoName(folder);
  auto writer = std::make_unique<backends::AnimationWriter>();
  std::string error;
  if (!writer->Open(path, error)) {
    std::fprintf(stderr, "zorbant: %s\n", error.c_str());
    return;
  }
  // Stored only after Open succeeded, so a failed start leaves no capture running and the next
  // Toggle tries afresh.
  writer_ = std::move(writer);
  name_ = path.string();
  // The screen as it is now becomes the first frame, without waiting for the next present.
  writer_->Add(now_ns, machine::RenderDisplay());
  last_ns_ = now_ns;
  std::fprintf(stderr, "zorbant: recording a video into %s; Ctrl+F6 again ends it\n",
               name_.c_str());
}

void VideoCapture::Frame(uint64_t now_ns) {
  if (!writer_) return;
  writer_->Add(now_ns, machine::RenderDisplay());
  last_ns_ = now_ns;
}

void VideoCapture::Finish(uint64_t now_ns) {
  std::string error;
  if (writer_->Finish(now_ns, error)) {
    std::fprintf(stderr, "zorbant: video saved as %s\n", name_.c_str());
  } else {
    std::fprintf(stderr, "zorbant: %s\n", error.c_str());
  }
  // Dropped after a failure too, so the next Toggle starts a new file.
  writer_.reset();
}

#else

}  // namespace window
namespace backends {
// The unique_ptr member needs a complete type where the destructor is defined; an empty class is
// enough, and it must sit in namespace backends to match the header's declaration.
class AnimationWriter {};
}  // namespace backends
namespace window {

VideoCapture::VideoCapture() = default;
VideoCapture::~VideoCapture() = default;
void VideoCapture::Toggle(uint64_t, const std::filesystem::path&) {
  std::fputs("zorbant: this build makes no videos (Ctrl+F6); giflib was missing\n", stderr);
}
void VideoCapture::Frame(uint64_t) {}
void VideoCapture::Finish(uint64_t) {}

#endif

}  // namespace window
