// The selection frame: its outline in both menus and the colours that run around it.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "backends/headless/headless.h"
#include "machine/vga.h"
#include "shell/selection_frame.h"

namespace {

using headless::Machine;
using Point = std::pair<int, int>;

// The outline's pixels in drawing order: top left to right, left side upwards, right side
// downwards, bottom right to left.
std::vector<Point> DrawingOrder(int x0, int y0, int w) {
  std::vector<Point> order;
  for (int x = x0; x <= x0 + w; ++x) order.push_back({x, y0});
  for (int y = y0 + 12; y >= y0 + 1; --y) order.push_back({x0, y});
  for (int y = y0 + 1; y <= y0 + 12; ++y) order.push_back({x0 + w, y});
  for (int x = x0 + w; x >= x0; --x) order.push_back({x, y0 + 12});
  return order;
}

class SelectionFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    machine::SetVideoMode(machine::kMode13h);
    FramePhase = 0;
  }
  uint8_t At(Point p) const { return machine_.LinearMemory()[p.second * 320 + p.first]; }
  std::map<Point, uint8_t> Changed() const {
    std::map<Point, uint8_t> changed;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (At({x, y}) != 0) changed[{x, y}] = At({x, y});
      }
    }
    return changed;
  }
  Machine machine_;
};

TEST_F(SelectionFrameTest, OutlinesItsRectangleInBothMenus) {
  const struct {
    uint8_t selection;
    FrameMenu menu;
    int x0, y0, w;
  } cases[] = {
      {1, FrameMenu::kMain, 1, 41, 101},    {7, FrameMenu::kMain, 1, 137, 101},
      {17, FrameMenu::kMain, 216, 41, 101}, {23, FrameMenu::kMain, 216, 137, 101},
      {1, FrameMenu::kSub, 113, 47, 93},    {5, FrameMenu::kSub, 113, 103, 93},
  };
  for (const auto& c : cases) {
    machine::SetVideoMode(machine::kMode13h);
    CycleFrame(c.selection, c.menu);
    std::map<Point, uint8_t> expected;
    for (Point p : DrawingOrder(c.x0, c.y0, c.w)) expected[p] = 1;
    const std::map<Point, uint8_t> changed = Changed();
    ASSERT_EQ(changed.size(), expected.size()) << +c.selection;
    for (const auto& [p, colour] : changed) {
      EXPECT_TRUE(expected.count(p)) << p.first << "," << p.second;
      EXPECT_GE(colour, 209);
      EXPECT_LE(colour, 224);
    }
    PaintFrame(c.selection, 0, c.menu);
    EXPECT_TRUE(Changed().empty()) << +c.selection;
    PaintFrame(c.selection, 255, c.menu);
    EXPECT_EQ(Changed().size(), expected.size());
    for (const auto& [p, colour] : Changed()) EXPECT_EQ(colour, 255);
  }
}

TEST_F(SelectionFrameTest, ColoursRunOnePixelAlongTheOutlineEachCall) {
  const std::vector<Point> order = DrawingOrder(1, 41, 101);
  EXPECT_EQ(order.size(), 228u);
  CycleFrame(1, FrameMenu::kMain);
  // The first call starts from phase 255: the first pixel gets colour 209 + 0.
  EXPECT_EQ(FramePhase, 255);
  std::vector<uint8_t> first;
  for (size_t i = 0; i < order.size(); ++i) {
    first.push_back(At(order[i]));
    // The bottom corners are drawn twice and keep the bottom edge's colour.
    const bool redrawn_corner = (i == 102 || i == 125);
    if (!redrawn_corner) {
      EXPECT_EQ(At(order[i]), 209 + i % 16) << i;
    }
  }
  EXPECT_EQ(At(order[102]), 209 + 227 % 16);
  EXPECT_EQ(At(order[125]), 209 + 126 % 16);
  CycleFrame(1, FrameMenu::kMain);
  for (size_t i = 1; i < order.size(); ++i) {
    if (i == 102 || i == 125 || i - 1 == 102 || i - 1 == 125) continue;
    EXPECT_EQ(At(order[i]), first[i - 1]) << i;
  }
  for (int call = 2; call < 17; ++call) CycleFrame(1, FrameMenu::kMain);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(At(order[i]), first[i]) << i;
  EXPECT_EQ(FramePhase, 255 - 16);
}

TEST_F(SelectionFrameTest, ARowBelowTheScreenDrawsNothing) {
  // Row 15 would lie at y 265 (main menu) and 243 (sub-menu), past the screen's end.
  CycleFrame(15, FrameMenu::kMain);
  PaintFrame(31, 255, FrameMenu::kMain);
  CycleFrame(15, FrameMenu::kSub);
  EXPECT_TRUE(Changed().empty());
}

}  // namespace
