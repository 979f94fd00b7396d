/*
 * Reports an image to the observer only when it differs from the last one reported. Watch looks
 * when a new frame has begun or the mode was set again, Flush looks at once, and both go through
 * Look.
 */
#include "backends/headless/frame_watch.h"

#include "machine/retrace.h"
#include "machine/vga_state.h"

namespace headless {

namespace {

bool SameImage(const machine::DisplayImage& a, const machine::DisplayImage& b) {
  return a.width == b.width && a.height == b.height && a.dac == b.dac && a.pixels == b.pixels;
}

}  // namespace

void FrameWatch::Reset() {
  known_ = false;
  shown_valid_ = false;
}

void FrameWatch::Watch(uint64_t now_ns, const FrameObserver& observer) {
  if (!observer) return;
  const uint64_t mode_set_ns = machine::vga::Adapter().mode_set_ns;
  const uint64_t begun = machine::retrace::FramesBegun(now_ns);
  if (known_ && mode_set_ns == mode_set_ns_ && begun == frames_begun_) return;
  // The first frame begun since the last look: the one after it, or the mode set's first.
  const uint64_t first = known_ && mode_set_ns == mode_set_ns_ ? frames_begun_ : 0;
  known_ = true;
  mode_set_ns_ = mode_set_ns;
  frames_begun_ = begun;
  // If 5 frames had begun at the last look and 7 have now, the image is stamped with the beginning
  // of frame 5, counted from 0.
  Look(machine::retrace::FrameBeginNs(first), observer);
}

void FrameWatch::Flush(uint64_t now_ns, const FrameObserver& observer) {
  if (!observer) return;
  const uint64_t begun = machine::retrace::FramesBegun(now_ns);
  Look(machine::retrace::FrameBeginNs(begun), observer);
}

void FrameWatch::Look(uint64_t start_ns, const FrameObserver& observer) {
  const uint64_t changes = machine::DisplayChangeCount();
  // The change count spares a render; the comparison below catches changes that left the picture
  // the same.
  if (shown_valid_ && changes == change_count_) return;
  change_count_ = changes;
  machine::RenderDisplay(scratch_);
  if (shown_valid_ && SameImage(scratch_, shown_)) return;
  // Swapping keeps the new image without copying and leaves the old buffer for the next render.
  std::swap(scratch_, shown_);
  shown_valid_ = true;
  observer(start_ns, shown_);
}

}  // namespace headless
