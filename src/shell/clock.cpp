/*
 * Reads the real-time clock once per call and draws the time and its label to the screen, with
 * glyphs that must already be in GlyphStore.
 */
#include "shell/clock.h"

#include <string>

#include "machine/clock.h"
#include "shell/draw_target.h"
#include "shell/glyphs.h"
#include "shell/shell_buffers.h"

namespace {

constexpr int kClockY = 157;
constexpr int kTimeX = 279;
constexpr int kLabelX = 19;

// The high nibble holds the tens: 59h gives 5 * 10 + 9 = 59.
int FromBcd(uint8_t b) {
  return (b >> 4) * 10 + (b & 15);
}

}  // namespace

void DrawClock() {
  const machine::RealTimeClock now = machine::ReadRealTimeClock();
  // The trailing blank's box covers the old last digit when the text gets one character shorter,
  // as from 1:2:59 to 1:3:0.
  const std::string time = std::to_string(FromBcd(now.hours)) + ":" +
                           std::to_string(FromBcd(now.minutes)) + ":" +
                           std::to_string(FromBcd(now.seconds)) + " ";
  DrawTextBoxed(time, DrawTarget::Screen(), TextOrigin(kTimeX, kClockY), GlyphStore);
  DrawTextBoxed("Die ZORBANT-Swatch:", DrawTarget::Screen(), TextOrigin(kLabelX, kClockY),
                GlyphStore);
}
