// The headless machine for tests and scripted runs: one process, one PC, driven by a script of
// timed input on a virtual clock. Everything here is deterministic: the same script on the same
// files gives the same screens and the same state, byte for byte.
//
// Typical use in a unit test:
//
//   headless::Machine machine;          // power-on state
//   machine.SetIssueDir(fixture_dir);             // where FileOpen looks
//   machine.LoadScript("wait 500\nkey Esc\n");    // the timeline of input
//   RunResult result = machine.Run([] { RunMagazine(); }, 60);
//   EXPECT_EQ(result.exit_code, 0);
//   Screen screen = machine.Shot();               // the display as shown
//
// The machine is global (the magazine's code reaches it through free functions), so a Machine
// object is a handle: creating one resets the PC; there is only ever one PC.
//
// The machine can also be driven without Run: a test may call the magazine's procedures or the
// machine's functions directly. Polls and waits then run on the same virtual clock, and a wait
// that nothing ends (ReadKey with no key coming) stops with ProgramHalt{124} after 600 virtual
// seconds instead of hanging. Script events (LoadScript) happen at their times in either case.
// Console text goes to standard output too unless SetConsoleEcho(false).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/frame_watch.h"
#include "machine/display.h"
#include "machine/issue_source.h"

namespace headless {

// The display as shown at one moment: one DAC index per pixel, and the DAC itself.
using Screen = machine::DisplayImage;

// A script line that cannot be understood: the run does not start.
class ScriptError : public std::runtime_error {
 public:
  // The message's control characters are shown escaped (\x01): it goes to a terminal.
  ScriptError(size_t line, const std::string& message);
  size_t line() const { return line_; }

 private:
  size_t line_;
};

struct RunResult {
  int exit_code = 0;       // 0 when the procedure returned, else the Halt code (124: time out)
  bool timed_out = false;  // the maximum virtual time passed
  std::string error;       // a script action that failed at run time (e.g. a shot not written)
};

class Machine {
 public:
  Machine();  // resets the whole PC to its power-on state

  // Power-on state: video memory, DAC and registers (mode 03h), keyboard buffer, mouse driver,
  // open files and the pending file error, heap, virtual clock (0 ms, time of day from
  // SetClock or 12:00:00), console, active screen name; the script is emptied. The issue and
  // shots directories and the state reporters stay.
  void Reset();

  // Where DOS names are looked up (FileOpen) and where relative shot/state files are written.
  void SetIssueDir(const std::filesystem::path& dir);
  // An issue held in memory (an archive or disk image) or a folder, as the program's files.
  void SetIssueSource(std::shared_ptr<const machine::files::IssueSource> source);
  void SetShotsDir(const std::filesystem::path& dir);
  // The time of day the real-time clock shows at virtual time 0 (takes effect at once).
  void SetClock(int hours, int minutes, int seconds);
  // Whether console output also goes to standard output (it is always kept; see ConsoleText).
  void SetConsoleEcho(bool echo);

  // Appends the script (the headless script language, one command a line) to the timeline,
  // starting at the current virtual time. Throws ScriptError naming the line.
  void LoadScript(std::string_view text);

  // Called at the start of every frame the display shows that differs from the frame before
  // (see frame_watch.h), until Reset. When the procedure of Run returns, the screen it leaves
  // counts as shown at the next frame start, as a window shows it before it closes.
  void SetFrameObserver(FrameObserver observer);

  // Runs the procedure on this machine until it returns, halts or max_seconds of virtual time
  // have passed since the call. Script events happen at their times as the program polls/waits.
  RunResult Run(const std::function<void()>& procedure, double max_seconds = 600);

  // Feeding input directly, outside any script (the program sees it at its next poll).
  // A key into the keyboard buffer; false when the buffer was full and dropped it.
  bool TypeKey(uint8_t character, uint8_t scan_code);
  void MoveMouse(int x, int y);            // driver coordinates, brought inside the ranges
  void SetMouseButtons(uint16_t buttons);  // bit 0 left, bit 1 right
  // Lets virtual time pass without the program (as if it were waiting), running script events.
  void Advance(uint32_t milliseconds);

  // What the display shows now (the driver's own pointer is never drawn).
  Screen Shot() const;

  // Raw video memory: mode 13h's 64000 bytes, or one of mode 12h's four planes of 38400 bytes.
  const uint8_t* LinearMemory() const;
  const uint8_t* Plane(int plane) const;
  // Registers.
  uint8_t Dac(int entry, int component) const;  // component 0 red, 1 green, 2 blue
  uint8_t PixelMask() const;
  uint8_t MapMask() const;
  uint8_t ReadMapSelect() const;
  uint8_t AttributeRegister(int index) const;  // 0..15 palette, 10h mode control, 11h overscan..
  bool DisplayEnabled() const;                 // the attribute index's PAS bit
  uint8_t Mode() const;
  // True during the vertical retrace at the current virtual time.
  bool InRetrace() const;

  uint64_t NowUs() const;  // virtual time since Reset, microseconds
  uint64_t NowMs() const;
  int32_t HeapFree() const;
  int OpenFiles() const;
  bool FileErrorPending() const;
  // Everything written to the console since Reset, converted to UTF-8.
  std::string ConsoleText() const;
  // The text-mode screen: 25 rows of 80 code-page-437 characters.
  std::vector<std::string> TextRows() const;
  // The state as `state` writes it (machine members and every registered reporter's).
  std::string StateJson() const;
};

}  // namespace headless
