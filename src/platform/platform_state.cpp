// The machine's own members of the state dump.
#include <string>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/mouse_state.h"
#include "platform/screen_name.h"
#include "platform/state_report.h"
#include "platform/vga.h"

namespace platform {

namespace {

// Any mode other than the two graphics modes is reported as "03h".
const char* ModeName(uint8_t mode) {
  switch (mode) {
    case kMode13h:
      return "13h";
    case kMode12h:
      return "12h";
    default:
      return "03h";
  }
}

// Formats the object by hand, since StateReport takes nested values only as raw JSON.
std::string MouseJson() {
  const mouse::State& driver = mouse::Driver();
  auto n = [](int64_t v) { return std::to_string(v); };
  return "{\"x\": " + n(driver.x) + ", \"y\": " + n(driver.y) +
         ", \"buttons\": " + n(driver.buttons) +
         ", \"shown\": " + (driver.show_count == 0 ? "true" : "false") + ", \"range\": [" +
         n(driver.xmin) + ", " + n(driver.ymin) + ", " + n(driver.xmax) + ", " + n(driver.ymax) +
         "]}";
}

}  // namespace

// CollectState() calls this before the registered reporters, so these members come first in the
// dump, in the order set here. A reporter that reuses one of these names replaces the value but
// keeps its place.
void ReportPlatformState(StateReport& report) {
  report.Set("time_ms", static_cast<int64_t>(CurrentBackend().NowNs() / 1'000'000));
  report.Set("mode", ModeName(VideoMode()));
  report.Set("screen", ActiveScreen());
  report.SetRaw("mouse", MouseJson());
  report.Set("heap_free", HeapFreeBytes());
  // Raw, so that the value is a JSON boolean; Set() would put it in quotes.
  report.SetRaw("file_error_pending", FileErrorPending() ? "true" : "false");
  report.Set("open_files", OpenFileCount());
}

}  // namespace platform
