// Where the emulated screen goes in the window: its shape on a 4:3 monitor, the black bars
// around it, whole-multiple pictures, and the way back from a window position to a screen pixel.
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

// The screen of a mode scaled up by whole factors (each axis on its own) to at least the target:
// nearest-neighbour up to here, then one linear step down to the target, blends each pixel edge
// over at most one target pixel (the GPU's way to the sharp scaler's picture).
Size SharpStage(Size mode, Size target);

// The largest picture of whole multiples of the mode's pixels (each axis its own factor) that
// fits the drawable, centred, with the factors chosen to keep the monitor's pixel shape as near
// as whole numbers allow (5:6 makes 320x200 exactly 4:3); a drawable smaller than the screen
// gets FitInto's picture.
Rect IntegerFit(Size mode, bool keep_aspect, Size drawable);

// The screen pixel under a drawable position, the picture being shown in `shown`; positions on
// the black bars go to the nearest edge pixel.
Point ScreenPixelAt(Point drawable, Rect shown, Size mode);

// A position in window coordinates in drawable pixels (they differ on high-DPI displays).
Point ToDrawable(Point window, Size window_size, Size drawable_size);

}  // namespace window
