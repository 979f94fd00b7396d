/*
 * Fills the palette entries that the info screen and its glyph sheet share, so a pixel value means
 * the same colour in both.
 */
#include "info_colours.h"

#include "info_layout.h"

namespace art {

void SetInfoColours(PaletteBuilder& p) {
  p.Set(kInfoField, {0, 7, 3});
  p.Set(kInfoInk, {24, 63, 24});
  // The last entry is inclusive, hence the - 1: 16 + 16 - 1 ends the greys at 31, just before the
  // desktop's 32.
  p.Ramp(kInfoGrey, kInfoGrey + kInfoGreySteps - 1, {8, 8, 10}, {60, 60, 62});
  p.Gradient(kInfoDesk, kInfoDesk + kInfoDeskSteps - 1, {{0, 4, 14}, {8, 6, 30}, {22, 4, 30}});
  p.Ramp(kInfoTitle, kInfoTitle + kInfoTitleSteps - 1, {0, 0, 24}, {10, 30, 60});
  p.Gradient(kInfoChrome, kInfoChrome + kInfoChromeSteps - 1,
             {{63, 63, 63}, {40, 48, 63}, {8, 12, 30}, {30, 40, 58}, {60, 62, 63}});
  p.Gradient(kInfoGauge, kInfoGauge + kInfoGaugeSteps - 1,
             {{10, 56, 10}, {63, 60, 10}, {63, 10, 6}});
  p.Set(kInfoLabel, {63, 48, 12});
  p.Set(kInfoDim, {30, 34, 30});
  p.Set(kInfoBlack, {0, 0, 0});
  p.Set(kInfoWhite, {63, 63, 63});
  p.Set(kInfoRed, {56, 8, 8});
  p.Set(kInfoYellow, {63, 63, 20});
  p.Set(kInfoLcdFrame, {4, 20, 8});
}

}  // namespace art
