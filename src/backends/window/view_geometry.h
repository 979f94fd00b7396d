// Where the emulated screen goes in the window: its shape on a 4:3 monitor, the black bars
// around it, the sharp stage of whole-pixel scaling, and the way back from a window position to
// a screen pixel.
#pragma once

namespace window {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The shape the screen had on the monitor: every VGA mode filled a 4:3 tube, so 320x200 and
// 720x400 have pixels taller than wide. Without keep_aspect the pixels stay square.
Size DisplayedSize(Size mode, bool keep_aspect);

// The largest rectangle of the picture's shape inside the drawable, centred.
Rect FitInto(Size picture, Size drawable);

// The picture scaled up by whole factors (each axis on its own) no larger than the target, at
// least once: nearest-neighbour up to here keeps the pixels sharp, linear filtering does the rest.
Size SharpStage(Size picture, Size target);

// The screen pixel under a drawable position, the picture being shown in `shown`; positions on
// the black bars go to the nearest edge pixel.
Point ScreenPixelAt(Point drawable, Rect shown, Size mode);

// A position in window coordinates in drawable pixels (they differ on high-DPI displays).
Point ToDrawable(Point window, Size window_size, Size drawable_size);

}  // namespace window
