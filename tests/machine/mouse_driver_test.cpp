/*
 * Tests the mouse driver both through its raw register interface and through the screen layer's
 * Mouse functions, which take no machine and act on the one that currently exists. The headless
 * machine plays the hand on the mouse: it moves it and presses buttons, and the driver clamps the
 * position to the current ranges. Ranges depend on the video mode at the time of the reset, so
 * each test sets the mode first and resets afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backends/headless/headless.h"
#include "machine/mouse_driver.h"
#include "machine/vga.h"
#include "screen/mouse.h"

namespace {

// Issues one driver call the way a DOS program would, with the function number in AX, and returns
// the registers as the driver left them. Registers not given are zero.
machine::MouseRegisters Call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  machine::MouseRegisters regs{};
  regs.ax = function;
  regs.cx = cx;
  regs.dx = dx;
  machine::MouseInterrupt(regs);
  return regs;
}

TEST(MouseDriver, ResetCentresTheMouseOnTheModesScreen) {
  struct Case {
    uint8_t mode;
    int x, y, xmax, ymax;
  } cases[] = {{machine::kMode13h, 160, 100, 319, 199}, {machine::kMode12h, 320, 240, 639, 479}};
  for (const Case& c : cases) {
    headless::Machine machine;
    machine::SetVideoMode(c.mode);
    machine::MouseRegisters answer = Call(0);
    EXPECT_EQ(answer.ax, 0xFFFF);
    EXPECT_EQ(answer.bx, 2);
    EXPECT_EQ(MouseX(), c.x);
    EXPECT_EQ(MouseY(), c.y);
    // Moves far beyond both corners reveal the range that the reset chose: 0 to 319 and 0 to 199
    // in mode 13h.
    machine.MoveMouse(5000, 5000);
    EXPECT_EQ(MouseX(), c.xmax);
    EXPECT_EQ(MouseY(), c.ymax);
    machine.MoveMouse(-5, -5);
    EXPECT_EQ(MouseX(), 0);
    EXPECT_EQ(MouseY(), 0);
  }
}

TEST(MouseDriver, RangesIncludeBothEndsAndHoldEveryPosition) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  MouseReset();
  MouseSetRanges(1, 1, 312, 192);
  struct Case {
    // Each row gives the position moved to and the one expected. For example 313,193 is one past
    // both upper ends and becomes 312,192, while -40,100 is corrected in x alone.
    int to_x, to_y, x, y;
  } cases[] = {{0, 0, 1, 1},         {1, 1, 1, 1},       {312, 192, 312, 192},
               {313, 193, 312, 192}, {-40, 100, 1, 100}, {160, 500, 160, 192}};
  for (const Case& c : cases) {
    machine.MoveMouse(c.to_x, c.to_y);
    EXPECT_EQ(MouseX(), c.x) << "moved to " << c.to_x << "," << c.to_y;
    EXPECT_EQ(MouseY(), c.y) << "moved to " << c.to_x << "," << c.to_y;
  }
}

TEST(MouseDriver, NewRangesBringThePositionInside) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  MouseReset();
  MouseSetPosition(600, 470);
  // Nothing moves after this call, so setting the ranges must itself pull 600,470 back to 312,192.
  MouseSetRanges(1, 1, 312, 192);
  EXPECT_EQ(MouseX(), 312);
  EXPECT_EQ(MouseY(), 192);
}

TEST(MouseDriver, SetPositionIsClampedAndHoldsUntilTheMouseMoves) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  MouseReset();
  // These ends lie one past the last pixel, 639,479. The ranges are not cut to the screen, so a
  // later request for x 700 stops at 640.
  MouseSetRanges(0, 0, 640, 480);
  MouseSetPosition(320, 240);
  EXPECT_EQ(MouseX(), 320);
  EXPECT_EQ(MouseY(), 240);
  EXPECT_EQ(MouseX(), 320) << "reading does not move it";
  MouseSetPosition(700, -3);
  EXPECT_EQ(MouseX(), 640);
  EXPECT_EQ(MouseY(), 0);
  machine.MoveMouse(10, 20);
  EXPECT_EQ(MouseX(), 10);
  EXPECT_EQ(MouseY(), 20);
}

TEST(MouseDriver, RangesGivenTheWrongWayRoundAreTurned) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  MouseReset();
  // The ends are swapped in both directions, giving 20 to 300 and 10 to 150; a move to 0,0
  // therefore stops at 20,10.
  MouseSetRanges(300, 150, 20, 10);
  machine.MoveMouse(0, 0);
  EXPECT_EQ(MouseX(), 20);
  EXPECT_EQ(MouseY(), 10);
}

TEST(MouseDriver, ButtonsComeInBx) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  MouseReset();
  for (uint16_t buttons : {0, 1, 2, 3}) {
    machine.SetMouseButtons(buttons);
    EXPECT_EQ(MouseButtons(), buttons);
  }
}

TEST(MouseDriver, ThePointerIsShownWhenShowsCatchUpWithHides) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  // Reads the pointer's visibility from the machine's state as JSON, parsed afresh at each call.
  auto shown = [&] { return nlohmann::json::parse(machine.StateJson())["mouse"]["shown"] == true; };
  MouseReset();
  EXPECT_FALSE(shown()) << "hidden after a reset";
  MouseShow();
  EXPECT_TRUE(shown());
  // Extra shows are not saved up: after two of them a single hide is enough to hide the pointer.
  MouseShow();  // never above "shown"
  MouseHide();
  EXPECT_FALSE(shown());
  // Hides do add up, so this second one makes the next show insufficient.
  MouseHide();
  MouseShow();
  EXPECT_FALSE(shown()) << "two hides need two shows";
  MouseShow();
  EXPECT_TRUE(shown());
}

}  // namespace
