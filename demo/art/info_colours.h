// The entries of the info screen's colours (layout4.s13), shared with its glyph sheet.
#pragma once
#include "palette.h"

namespace art {

enum InfoColour : int {
  kInfoGrey = 16,
  kInfoGreySteps = 16,  // 16..31: window greys, dark to light
  kInfoDesk = 32,
  kInfoDeskSteps = 32,  // 32..63: the desktop's gradient
  kInfoTitle = 64,
  kInfoTitleSteps = 16,  // 64..79: the title bar
  kInfoChrome = 80,
  kInfoChromeSteps = 16,
  kInfoGauge = 96,
  kInfoGaugeSteps = 8,  // green to red
  kInfoLabel = 104,
  kInfoDim = 105,
  kInfoBlack = 240,
  kInfoWhite = 241,
  kInfoRed = 242,
  kInfoYellow = 243,
  kInfoLcdFrame = 244,
};

void SetInfoColours(PaletteBuilder& palette);

}  // namespace art
