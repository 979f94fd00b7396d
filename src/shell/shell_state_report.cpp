/*
 * Hands the state dump a function that copies five shell variables into the report it is given, so
 * the values are those of the moment the report is made.
 */
#include "shell/shell_state_report.h"

#include "machine/state_report.h"
#include "screen/screen_name.h"
#include "shell/selection_frame.h"
#include "shell/shell_state.h"

namespace {

void ReportShellState(machine::StateReport& report) {
  report.Set("CurrentPage", CurrentPage);
  report.Set("MenuSelection", MenuSelection);
  report.Set("FramePhase", FramePhase);
  report.Set("PointerX", PointerX);
  report.Set("PointerY", PointerY);
}

}  // namespace

void RegisterShellStateReporter() {
  RegisterScreenNameReporter();  // which of the screens runs, beside its state
  machine::AddStateReporter(ReportShellState);
}
