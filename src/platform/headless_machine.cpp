// The test machine of platform/headless.h over the machine model and the headless backend.
#include <cstdio>

#include "platform/backend.h"
#include "platform/console_state.h"
#include "platform/files.h"
#include "platform/files_state.h"
#include "platform/halt.h"
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/png_writer.h"
#include "platform/power_on.h"
#include "platform/retrace.h"
#include "platform/script.h"
#include "platform/state_report.h"
#include "platform/text_screen.h"
#include "platform/vga_state.h"

namespace platform::headless {

namespace {
constexpr uint64_t kNsPerMs = 1'000'000;
constexpr double kNsPerSecond = 1e9;
}  // namespace

// The line number is kept in line_ as well as in the message, so a caller need not parse the text.
ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}

Machine::Machine() {
  Reset();
}

// The installed backend is dropped first, so that CurrentBackend() answers with the same headless
// backend that PowerOn() then resets.
void Machine::Reset() {
  SetBackend(nullptr);
  PowerOn();
}

void Machine::SetIssueDir(const std::filesystem::path& dir) {
  files::SetIssueDir(dir);
}
void Machine::SetShotsDir(const std::filesystem::path& dir) {
  TheBackend().SetShotsDir(dir);
}
void Machine::SetClock(int hours, int minutes, int seconds) {
  TheBackend().SetClockStart(hours, minutes, seconds);
}
void Machine::SetConsoleEcho(bool echo) {
  console::SetEcho(echo);
}

// Parsing is given the backend's script cursor as it stands, and the result is appended to what
// earlier calls loaded.
void Machine::LoadScript(std::string_view text) {
  TheBackend().Append(ParseScript(text, TheBackend().ScriptCursorNs()));
}

// Time is limited from the machine's present clock, not from zero, so several runs can follow one
// another. A ProgramHalt ends the procedure early and becomes the exit code; other exceptions pass
// through to the caller.
RunResult Machine::Run(const std::function<void()>& procedure, double max_seconds) {
  HeadlessBackend& backend = TheBackend();
  // A timeout or action error left by an earlier run would otherwise show up in this run's result.
  backend.ClearTimedOut();
  backend.ClearActionError();
  const double limit = static_cast<double>(backend.NowNs()) + max_seconds * kNsPerSecond;
  // A double beyond the range of uint64_t (about 1.845e19) must not be cast, so limits from 1.8e19
  // up become UINT64_MAX. From clock 0, 2 seconds gives 2e9 ns, while 1e11 seconds gives 1e20 and
  // is capped.
  backend.SetLimitNs(limit >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(limit));
  RunResult result;
  try {
    procedure();
  } catch (const ProgramHalt& halt) {
    result.exit_code = halt.exit_code;
  }
  // Halt() has already flushed, but a procedure that simply returned has not.
  std::fflush(stdout);
  result.timed_out = backend.TimedOut();
  result.error = backend.ActionError();
  // The run's own limit is replaced by the default one, counted from where the clock now stands,
  // so that later calls such as Advance() start with a fresh allowance.
  backend.SetLimitNs(backend.NowNs() + HeadlessBackend::kDefaultLimitNs);
  return result;
}

bool Machine::TypeKey(uint8_t character, uint8_t scan_code) {
  return KeyboardPush(character, scan_code);
}
bool Machine::TypeCtrlBreak() {
  return KeyboardPushCtrlBreak();
}
void Machine::MoveMouse(int x, int y) {
  MouseMoveTo(x, y);
}
void Machine::SetMouseButtons(uint16_t buttons) {
  platform::MouseSetButtons(buttons);
}
// kNsPerMs is 64 bits wide, so the product is too: 5000 ms gives 5,000,000,000 ns, more than 32
// bits can hold.
void Machine::Advance(uint32_t milliseconds) {
  TheBackend().AdvanceTo(TheBackend().NowNs() + milliseconds * kNsPerMs);
}

Screen Machine::Shot() const {
  return RenderDisplay();
}
std::vector<uint8_t> Machine::ShotPng() const {
  return EncodePng(RenderDisplay());
}

const uint8_t* Machine::LinearMemory() const {
  return vga::Adapter().linear.data();
}
// The plane number wraps to 0 to 3, so 5 reads plane 1.
const uint8_t* Machine::Plane(int plane) const {
  return vga::Adapter().planes[plane & 3].data();
}
// Entries lie three bytes apart. The entry wraps at 256 and a component outside 0 to 2 reads the
// first one: entry 257 with component 2 reads index 1 * 3 + 2 = 5.
uint8_t Machine::Dac(int entry, int component) const {
  return vga::Adapter()
      .dac.entries[(entry & 0xFF) * 3 + (component >= 0 && component < 3 ? component : 0)];
}
uint8_t Machine::PixelMask() const {
  return vga::Adapter().dac.pixel_mask;
}
uint8_t Machine::MapMask() const {
  return vga::Adapter().map_mask;
}
uint8_t Machine::ReadMapSelect() const {
  return vga::Adapter().read_map_select;
}
// An index outside the register array gives 0 and does not touch the array.
uint8_t Machine::AttributeRegister(int index) const {
  return index >= 0 && index < vga::kAttributeRegisters ? vga::Adapter().attribute.registers[index]
                                                        : 0;
}
bool Machine::DisplayEnabled() const {
  return vga::Adapter().attribute.display_on;
}
uint8_t Machine::Mode() const {
  return vga::Adapter().mode;
}
bool Machine::InRetrace() const {
  return retrace::InVerticalRetrace(TheBackend().NowNs());
}

// Whole microseconds, rounded down: 1999 ns gives 1.
uint64_t Machine::NowUs() const {
  return TheBackend().NowNs() / 1000;
}
uint64_t Machine::NowMs() const {
  return TheBackend().NowNs() / kNsPerMs;
}
int32_t Machine::HeapFree() const {
  return HeapFreeBytes();
}
int Machine::OpenFiles() const {
  return OpenFileCount();
}
bool Machine::FileErrorPending() const {
  // The qualifier is needed: the unqualified name would find this method and call itself.
  return platform::FileErrorPending();
}
std::string Machine::ConsoleText() const {
  return console::Written();
}
std::vector<std::string> Machine::TextRows() const {
  return text_screen::Rows();
}
std::string Machine::StateJson() const {
  return CollectState().ToJson();
}

}  // namespace platform::headless
