// The shell's state back to what it is when the program starts: everything zero, no buffers.
#include <cstring>

#include "shell/main_menu.h"
#include "shell/reset_magazine.h"
#include "shell/selection_frame.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"

void ResetShellState() {
  CurrentPage = MenuSelection = QuitRequested = 0;
  PointerX = PointerY = 0;
  FramePhase = 0;
  LastKey = 0;
  BackBuffer = HeaderStrip = FooterStrip = TitleBands = ItemBands = nullptr;
  PageMarkerOn = PageMarkerOff = GlyphStore = nullptr;
  for (uint8_t*& thumbnail : Thumbnails) thumbnail = nullptr;
  std::memset(PagePalettes, 0, sizeof PagePalettes);
}
