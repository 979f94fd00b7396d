// The screen's place in the window and the way back from a window position to a screen pixel.
#include "backends/window/view_geometry.h"

#include <gtest/gtest.h>

namespace window {
namespace {

TEST(ViewGeometryTest, EveryModeFillsAFourToThreeMonitorUnlessAskedNotTo) {
  const struct {
    Size mode;
    bool keep_aspect;
    Size shown;
  } cases[] = {
      {{320, 200}, true, {320, 240}},  {{640, 480}, true, {640, 480}},
      {{720, 400}, true, {720, 540}},  {{320, 200}, false, {320, 200}},
      {{720, 400}, false, {720, 400}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayedSize(c.mode, c.keep_aspect), c.shown)
        << c.mode.width << "x" << c.mode.height;
  }
}

TEST(ViewGeometryTest, ThePictureIsCentredWithBlackBars) {
  const struct {
    Size picture, drawable;
    Rect shown;
  } cases[] = {
      {{320, 240}, {960, 720}, {0, 0, 960, 720}},
      {{320, 240}, {1280, 720}, {160, 0, 960, 720}},    // pillar-boxed
      {{320, 240}, {960, 1000}, {0, 140, 960, 720}},    // letter-boxed
      {{320, 200}, {1000, 1000}, {0, 187, 1000, 625}},  // square pixels
      {{320, 240}, {0, 0}, {0, 0, 0, 0}},               // minimised
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitInto(c.picture, c.drawable), c.shown)
        << c.drawable.width << "x" << c.drawable.height;
  }
}

TEST(ViewGeometryTest, TheSharpStageIsTheSmallestWholeMultipleReachingTheTarget) {
  const struct {
    Size mode, target, stage;
  } cases[] = {
      {{320, 200}, {960, 720}, {960, 800}},  // each axis on its own
      {{320, 200}, {960, 600}, {960, 600}},  // exact
      {{640, 480}, {960, 720}, {1280, 960}},
      {{640, 480}, {320, 240}, {640, 480}},  // larger than the target: filtered down
      {{720, 400}, {1919, 1439}, {2160, 1600}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharpStage(c.mode, c.target), c.stage) << c.target.width << "x" << c.target.height;
  }
}

TEST(ViewGeometryTest, WindowPositionsFindTheScreenPixelTheUserSees) {
  const Rect pillar{160, 0, 960, 720};  // 320x200 at 4:3 in a 1280x720 window
  const struct {
    Point drawable;
    Rect shown;
    Size mode;
    Point pixel;
  } cases[] = {
      {{160, 0}, pillar, {320, 200}, {0, 0}},
      {{1119, 719}, pillar, {320, 200}, {319, 199}},
      {{160 + 180, 181}, pillar, {320, 200}, {60, 50}},  // rows are 3.6 drawable pixels tall
      {{100, 360}, pillar, {320, 200}, {0, 100}},        // on the left bar
      {{1279, 800}, pillar, {320, 200}, {319, 199}},     // past the corner
      {{60, 61}, {0, 0, 320, 240}, {320, 200}, {60, 50}},
      {{959, 719}, {0, 0, 960, 720}, {640, 480}, {639, 479}},
      {{480, 360}, {0, 0, 960, 720}, {640, 480}, {320, 240}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenPixelAt(c.drawable, c.shown, c.mode), c.pixel)
        << c.drawable.x << "," << c.drawable.y;
  }
}

TEST(ViewGeometryTest, HighDpiWindowPositionsAreScaledToDrawablePixels) {
  EXPECT_EQ(ToDrawable({480, 360}, {960, 720}, {1920, 1440}), (Point{960, 720}));
  EXPECT_EQ(ToDrawable({480, 360}, {960, 720}, {960, 720}), (Point{480, 360}));
}

}  // namespace
}  // namespace window
