// The test machine of backends/headless/headless.h over the machine model and the headless backend.
#include <cstdio>

#include "backends/common/state_json.h"
#include "backends/headless/headless.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "formats/message_text.h"
#include "machine/backend.h"
#include "machine/console_state.h"
#include "machine/files.h"
#include "machine/files_state.h"
#include "machine/halt.h"
#include "machine/heap.h"
#include "machine/input.h"
#include "machine/power_on.h"
#include "machine/retrace.h"
#include "machine/text_screen.h"
#include "machine/vga_state.h"

namespace headless {

namespace {
constexpr uint64_t kNsPerMs = 1'000'000;
// A double, because Run takes its maximum in seconds that may have a fraction.
constexpr double kNsPerSecond = 1e9;
}  // namespace

ScriptError::ScriptError(size_t line, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line) + ": " +
                         formats::EscapeControls(message)),
      line_(line) {}

Machine::Machine() {
  Reset();
}

// The backend is back at time 0 and installed before PowerOn runs, so anything PowerOn asks of it
// is answered from the new start.
void Machine::Reset() {
  TheBackend().Reset();
  machine::SetBackend(&TheBackend());
  machine::PowerOn();
}

void Machine::SetIssueDir(const std::filesystem::path& dir) {
  machine::files::SetIssueDir(dir);
}
void Machine::SetIssueSource(std::shared_ptr<const machine::files::IssueSource> source) {
  machine::files::SetIssueSource(std::move(source));
}
void Machine::SetShotsDir(const std::filesystem::path& dir) {
  TheBackend().SetShotsDir(dir);
}
void Machine::SetClock(int hours, int minutes, int seconds) {
  TheBackend().SetClockStart(hours, minutes, seconds);
}
void Machine::SetConsoleEcho(bool echo) {
  machine::console::SetEcho(echo);
}

void Machine::LoadScript(std::string_view text) {
  // Parsing finishes before anything is appended: a ScriptError leaves the timeline as it was.
  TheBackend().Append(ParseScript(text, TheBackend().ScriptCursorNs()));
}

// The limit counts from the present virtual time, not from Reset, so several runs can follow each
// other on one machine. Leftovers of the run before are cleared first, since the result is read
// from the same backend fields.
RunResult Machine::Run(const std::function<void()>& procedure, double max_seconds) {
  HeadlessBackend& backend = TheBackend();
  backend.ClearTimedOut();
  backend.ClearActionError();
  const double limit = static_cast<double>(backend.NowNs()) + max_seconds * kNsPerSecond;
  // Converting a double too large for 64 bits is undefined, so from 1.8e19, just below 2^64, the
  // limit becomes the largest time. A run of 60 s begun at 2 s gets 62'000'000'000.
  backend.SetLimitNs(limit >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(limit));
  RunResult result;
  try {
    procedure();
    // Reached only when the procedure returns; a halt skips it, and the last screen is then not
    // flushed.
    backend.FlushFrames();
  } catch (const machine::ProgramHalt& halt) {
    // Besides the program's own codes this can be 124 from the limit, 255 from a close event or 2
    // from a file that was not written.
    result.exit_code = halt.exit_code;
  }
  std::fflush(stdout);
  result.timed_out = backend.TimedOut();
  result.error = backend.ActionError();
  // The run's limit may be used up by now. A new one, 600 s ahead, lets a test go on with Advance
  // or direct calls without halting at once.
  backend.SetLimitNs(backend.NowNs() + HeadlessBackend::kDefaultLimitNs);
  return result;
}

void Machine::SetFrameObserver(FrameObserver observer) {
  TheBackend().SetFrameObserver(std::move(observer));
}

bool Machine::TypeKey(uint8_t character, uint8_t scan_code) {
  return machine::KeyboardPush(character, scan_code);
}
void Machine::MoveMouse(int x, int y) {
  machine::MouseMoveTo(x, y);
}
void Machine::SetMouseButtons(uint16_t buttons) {
  machine::MouseSetButtons(buttons);
}
// Outside Run nothing here catches the ProgramHalt of a limit or a close event met on the way; it
// goes to the caller.
void Machine::Advance(uint32_t milliseconds) {
  TheBackend().AdvanceTo(TheBackend().NowNs() + milliseconds * kNsPerMs);
}

Screen Machine::Shot() const {
  return machine::RenderDisplay();
}
// Points into the adapter's own memory, not to a copy: what the program draws later shows through
// it.
const uint8_t* Machine::LinearMemory() const {
  return machine::vga::Adapter().linear.data();
}
// Only the low two bits count, so plane 5 reads plane 1 and the index stays within the four
// planes.
const uint8_t* Machine::Plane(int plane) const {
  return machine::vga::Adapter().planes[plane & 3].data();
}
// Entries are three bytes each: entry 2, component 1 is byte 7. The entry number wraps at 256, and
// a component outside 0..2 reads red.
uint8_t Machine::Dac(int entry, int component) const {
  return machine::vga::Adapter()
      .dac.entries[(entry & 0xFF) * 3 + (component >= 0 && component < 3 ? component : 0)];
}
uint8_t Machine::PixelMask() const {
  return machine::vga::Adapter().dac.pixel_mask;
}
uint8_t Machine::MapMask() const {
  return machine::vga::Adapter().map_mask;
}
uint8_t Machine::ReadMapSelect() const {
  return machine::vga::Adapter().read_map_select;
}
// An index outside the register array reads as 0.
uint8_t Machine::AttributeRegister(int index) const {
  return index >= 0 && index < machine::vga::kAttributeRegisters
             ? machine::vga::Adapter().attribute.registers[index]
             : 0;
}
bool Machine::DisplayEnabled() const {
  return machine::vga::Adapter().attribute.display_on;
}
uint8_t Machine::Mode() const {
  return machine::vga::Adapter().mode;
}
bool Machine::InRetrace() const {
  return machine::retrace::InVerticalRetrace(TheBackend().NowNs());
}

// Part of a microsecond is cut off, not rounded: 1999 ns reads as 1.
uint64_t Machine::NowUs() const {
  return TheBackend().NowNs() / 1000;
}
uint64_t Machine::NowMs() const {
  return TheBackend().NowNs() / kNsPerMs;
}
int32_t Machine::HeapFree() const {
  return machine::HeapFreeBytes();
}
int Machine::OpenFiles() const {
  return machine::OpenFileCount();
}
bool Machine::FileErrorPending() const {
  return machine::FileErrorPending();
}
std::string Machine::ConsoleText() const {
  return machine::console::Written();
}
std::vector<std::string> Machine::TextRows() const {
  return machine::text_screen::Rows();
}
std::string Machine::StateJson() const {
  return backends::StateJson();
}

}  // namespace headless
