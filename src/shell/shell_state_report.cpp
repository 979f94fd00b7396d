#include "shell/shell_state_report.h"

#include "platform/state_report.h"
#include "shell/selection_frame.h"
#include "shell/shell_state.h"

namespace {

void ReportShellState(platform::StateReport& report) {
  report.Set("CurrentPage", CurrentPage);
  report.Set("MenuSelection", MenuSelection);
  report.Set("FramePhase", FramePhase);
  report.Set("PointerX", PointerX);
  report.Set("PointerY", PointerY);
}

}  // namespace

void RegisterShellStateReporter() {
  platform::AddStateReporter(ReportShellState);
}
