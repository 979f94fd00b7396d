#include "screen/screen_name.h"

#include "machine/state_report.h"
#include "machine/vga.h"

namespace {

const char* active_screen = "menu";

void ReportScreenName(machine::StateReport& report) {
  report.Set("screen", ActiveScreen());
}

}  // namespace

// In text mode the magazine has ended (or not yet begun): whatever screen last ran is gone.
const char* ActiveScreen() {
  return machine::VideoMode() == machine::kMode03h ? "text" : active_screen;
}

ScreenScope::ScreenScope(const char* name) : previous_(active_screen) {
  active_screen = name;
}
ScreenScope::~ScreenScope() {
  active_screen = previous_;
}

void ResetScreenName() {
  active_screen = "menu";
}

void RegisterScreenNameReporter() {
  machine::AddStateReporter(ReportScreenName);
}
