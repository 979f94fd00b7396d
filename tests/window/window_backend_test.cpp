// The window backend with SDL's offscreen video driver: host events into the machine, presents
// only of what is new, closing the window. Nothing here depends on how fast the host is.
#include "backends/window/window_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "machine/backend.h"
#include "machine/clock.h"
#include "machine/halt.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/mouse_state.h"
#include "machine/power_on.h"
#include "machine/vga.h"

namespace window {
namespace {

void WaitRetraceEnd() {
  while (!(machine::In(0x3DA) & 8)) {
  }
  while (machine::In(0x3DA) & 8) {
  }
}

uint16_t CallMouse(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  machine::MouseRegisters regs{};
  regs.ax = function, regs.cx = cx, regs.dx = dx;
  machine::MouseInterrupt(regs);
  return regs.bx;
}

// The buttons after the program has polled the mouse for a while, as its loops do: the backend
// fetches host events at most once a millisecond, and a button state stays at least as long as
// a quick click holds it (the latch) before the next one comes.
uint16_t PolledButtons() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  uint16_t buttons = 0;
  while (std::chrono::steady_clock::now() < until) buttons = CallMouse(3);
  return buttons;
}

class WindowBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    video_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    if (!video_) GTEST_SKIP() << "SDL's offscreen video driver is not there: " << SDL_GetError();
    machine::PowerOn();
    presenter_ = std::make_unique<Presenter>();
    WindowOptions options;
    options.scale = 3;  // 960x720
    ASSERT_EQ(presenter_->Open(options, "Zorbant test"), "");
    backend_ = std::make_unique<WindowBackend>(*presenter_);
    machine::SetBackend(backend_.get());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    machine::SetBackend(nullptr);
    backend_.reset();
    presenter_.reset();
  }

  // The event reaches the machine at the program's next poll.
  static void Send(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  static void SendKey(SDL_Scancode scancode, uint16_t mod = KMOD_NONE, bool repeat = false,
                      bool up = false) {
    SDL_Event event{};
    event.type = up ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = mod;
    Send(event);
  }
  static void SendText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    Send(event);
  }
  static void SendMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x, event.motion.y = y;
    Send(event);
  }
  static void SendButton(uint8_t button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x, event.button.y = y;
    Send(event);
  }

  static void SendWheel(int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    Send(event);
  }

  static inline bool video_ = false;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<WindowBackend> backend_;
};

TEST_F(WindowBackendTest, KeysArriveAsTheBiosDeliveredThem) {
  machine::SetVideoMode(machine::kMode13h);
  SendKey(SDL_SCANCODE_DOWN);
  SendKey(SDL_SCANCODE_A);  // a printable key: its character comes as text
  SendText("\xC3\xA4");     // ä
  SendKey(SDL_SCANCODE_ESCAPE);
  SendKey(SDL_SCANCODE_F5);
  SendKey(SDL_SCANCODE_KP_8);            // Num Lock off: Up
  SendKey(SDL_SCANCODE_KP_8, KMOD_NUM);  // on: the 8 comes as text
  SendText("8");
  const uint8_t expected[] = {0, 80, 132, 27, 0, 63, 0, 72, '8'};
  for (uint8_t code : expected) {
    while (!machine::KeyPressed()) {
    }
    EXPECT_EQ(machine::ReadKey(), code);
  }
  EXPECT_FALSE(machine::KeyPressed());
}

TEST_F(WindowBackendTest, CtrlCAndCtrlPauseAreCtrlBreak) {
  for (SDL_Scancode key : {SDL_SCANCODE_C, SDL_SCANCODE_PAUSE}) {
    SendKey(key, KMOD_LCTRL);
    try {
      machine::ReadKey();
      ADD_FAILURE() << SDL_GetScancodeName(key) << " did not end the program";
    } catch (const machine::ProgramHalt& halt) {
      EXPECT_EQ(halt.exit_code, 255);
    }
  }
}

TEST_F(WindowBackendTest, WindowShortcutsTypeNothing) {
  SendKey(SDL_SCANCODE_RETURN, KMOD_LALT);  // full screen on
  SendKey(SDL_SCANCODE_RETURN, KMOD_LALT);  // and off
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(machine::KeyPressed());
}

TEST_F(WindowBackendTest, TheHostPointerLandsOnTheScreenPixelUnderIt) {
  machine::SetVideoMode(machine::kMode13h);
  CallMouse(0);
  CallMouse(7, 1, 312);
  CallMouse(8, 1, 192);
  // 320x200 fills the 960x720 window at 4:3: three columns and 3.6 rows a pixel.
  SendMotion(181, 183);
  PolledButtons();
  EXPECT_EQ(machine::mouse::Driver().x, 60);
  EXPECT_EQ(machine::mouse::Driver().y, 50);
  SendButton(SDL_BUTTON_RIGHT, true, 181, 183);
  EXPECT_EQ(PolledButtons(), 2);
  SendButton(SDL_BUTTON_LEFT, true, 181, 183);
  EXPECT_EQ(PolledButtons(), 3);
  SendButton(SDL_BUTTON_RIGHT, false, 181, 183);
  SendButton(SDL_BUTTON_LEFT, false, 181, 183);
  EXPECT_EQ(PolledButtons(), 0);
  // Past the corner: the driver's ranges hold it.
  SendMotion(959, 719);
  PolledButtons();
  EXPECT_EQ(machine::mouse::Driver().x, 312);
  EXPECT_EQ(machine::mouse::Driver().y, 192);
}

// The buttons as the program's reads see them change, read after read, for this long.
std::vector<uint16_t> ButtonChanges(int milliseconds) {
  std::vector<uint16_t> seen{0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) {
    const uint16_t buttons = CallMouse(3);
    if (buttons != seen.back()) seen.push_back(buttons);
  }
  return seen;
}

TEST_F(WindowBackendTest, AClickBetweenTwoPollsIsSeenOnceAndADoubleClickTwice) {
  machine::SetVideoMode(machine::kMode13h);
  CallMouse(0);
  for (int clicks : {1, 2}) {
    for (int i = 0; i < clicks; ++i) {
      SendButton(SDL_BUTTON_LEFT, true, 100, 100);
      SendButton(SDL_BUTTON_LEFT, false, 100, 100);
    }
    std::vector<uint16_t> expected{0};
    for (int i = 0; i < clicks; ++i) expected.insert(expected.end(), {1, 0});
    EXPECT_EQ(ButtonChanges(300), expected) << clicks << " click(s)";
  }
  // A held button stays held, however often the program reads it.
  SendButton(SDL_BUTTON_RIGHT, true, 100, 100);
  EXPECT_EQ(ButtonChanges(200), (std::vector<uint16_t>{0, 2}));
  SendButton(SDL_BUTTON_RIGHT, false, 100, 100);
  EXPECT_EQ(ButtonChanges(100), (std::vector<uint16_t>{0}));  // up again at the first read
  EXPECT_EQ(CallMouse(3), 0);
}

TEST_F(WindowBackendTest, HeldKeysRepeatAtThePcsRateNotTheHosts) {
  machine::SetVideoMode(machine::kMode12h);
  SendKey(SDL_SCANCODE_DOWN);
  for (int i = 0; i < 10; ++i) SendKey(SDL_SCANCODE_DOWN, KMOD_NONE, true);  // the host's
  const auto pressed = std::chrono::steady_clock::now();
  while (!machine::KeyPressed()) {
  }
  EXPECT_EQ(machine::ReadKey(), 0);
  EXPECT_EQ(machine::ReadKey(), 80);
  // Nothing more before the PC's delay; then repeats (0, 80 each) at 10.9 a second.
  std::this_thread::sleep_until(pressed + std::chrono::milliseconds(400));
  EXPECT_FALSE(machine::KeyPressed());
  std::this_thread::sleep_until(pressed + std::chrono::milliseconds(700));
  int repeats = 0;
  while (machine::KeyPressed()) {
    EXPECT_EQ(machine::ReadKey(), 0);
    EXPECT_EQ(machine::ReadKey(), 80);
    ++repeats;
  }
  EXPECT_GE(repeats, 2);  // at 500 and 592 ms (and 683 ms, if this ran on time)
  EXPECT_LE(repeats, 3);
  SendKey(SDL_SCANCODE_DOWN, KMOD_NONE, false, true);
  for (int i = 0; i < 20; ++i) machine::Delay(10);
  EXPECT_FALSE(machine::KeyPressed()) << "repeats went on after the key came up";
}

TEST_F(WindowBackendTest, TheWheelScrollsTheArticleReaderAndNothingElse) {
  machine::SetVideoMode(machine::kMode13h);
  CallMouse(0);
  SendWheel(-2);
  for (int i = 0; i < 20; ++i) machine::Delay(1);
  EXPECT_FALSE(machine::KeyPressed()) << "the menu got keys from the wheel";
  // The reader: 640x480, the driver's pointer shown, ranges 0..640 by 0..480.
  machine::SetVideoMode(machine::kMode12h);
  CallMouse(0);
  CallMouse(7, 0, 640);
  CallMouse(8, 0, 480);
  CallMouse(1);
  SendWheel(-2);
  SendWheel(1);
  for (uint8_t scan_code : {80, 80, 72}) {
    while (!machine::KeyPressed()) {
    }
    EXPECT_EQ(machine::ReadKey(), 0);
    EXPECT_EQ(machine::ReadKey(), scan_code);
  }
}

TEST_F(WindowBackendTest, TheMouseIsHeldWhileTheProgramSteersTheHiddenPointer) {
  machine::SetVideoMode(machine::kMode13h);
  CallMouse(0);  // hidden after a reset
  for (int frame = 0; frame < 10; ++frame) {
    CallMouse(4, 150, 100);
    WaitRetraceEnd();
  }
  EXPECT_TRUE(backend_->MouseHeld());
  SendKey(SDL_SCANCODE_F10, KMOD_LCTRL);  // let go by hand
  for (int frame = 0; frame < 10; ++frame) {
    CallMouse(4, 150, 100);
    WaitRetraceEnd();
  }
  EXPECT_FALSE(backend_->MouseHeld());
  EXPECT_FALSE(machine::KeyPressed());
}

TEST_F(WindowBackendTest, APositionTheProgramSetsHoldsUntilTheHostPointerMoves) {
  machine::SetVideoMode(machine::kMode12h);
  CallMouse(0);
  CallMouse(7, 0, 640);
  CallMouse(8, 0, 480);
  SendMotion(300, 300);
  PolledButtons();
  EXPECT_EQ(machine::mouse::Driver().x, 200);
  CallMouse(4, 320, 240);
  SendMotion(300, 300);                         // the same host position again
  SendButton(SDL_BUTTON_LEFT, true, 300, 300);  // and a click where it is
  PolledButtons();
  EXPECT_EQ(machine::mouse::Driver().x, 320);
  EXPECT_EQ(machine::mouse::Driver().y, 240);
  SendMotion(303, 300);
  PolledButtons();
  EXPECT_EQ(machine::mouse::Driver().x, 202);
  EXPECT_EQ(machine::mouse::Driver().y, 200);
}

TEST_F(WindowBackendTest, AnUnchangedScreenIsNotPresentedAgain) {
  machine::SetVideoMode(machine::kMode13h);
  WaitRetraceEnd();
  const uint64_t after_mode_set = backend_->FramesPresented();
  EXPECT_GE(after_mode_set, 1u);
  for (int i = 0; i < 5; ++i) WaitRetraceEnd();
  EXPECT_EQ(backend_->FramesPresented(), after_mode_set);
  // A colour entry changed while the picture is up shows at the next frame.
  machine::Out(0x3C8, 7);
  for (uint8_t level : {63, 0, 0}) machine::Out(0x3C9, level);
  WaitRetraceEnd();
  EXPECT_EQ(backend_->FramesPresented(), after_mode_set + 1);
}

TEST_F(WindowBackendTest, WaitsPresentAtMostOncePerFrame) {
  machine::SetVideoMode(machine::kMode13h);
  const uint64_t start_ns = backend_->NowNs();
  const uint64_t before = backend_->FramesPresented();
  for (int i = 0; i < 60; ++i) {
    machine::PokeVideo(static_cast<uint32_t>(i), 15);  // something new before every wait
    machine::Delay(2);
  }
  const double frames = static_cast<double>(backend_->NowNs() - start_ns) / 14.268e6;
  const uint64_t presents = backend_->FramesPresented() - before;
  EXPECT_GE(presents, 2u);
  EXPECT_LE(static_cast<double>(presents), frames + 1);
}

TEST_F(WindowBackendTest, ClosingTheWindowEndsTheProgramEvenWhileItOnlyWaits) {
  for (Uint8 how : {Uint8{SDL_WINDOWEVENT_CLOSE}, Uint8{0}}) {
    SDL_Event event{};
    if (how) {
      event.type = SDL_WINDOWEVENT;
      event.window.event = how;
    } else {
      event.type = SDL_QUIT;
    }
    Send(event);
    try {
      for (int i = 0; i < 50; ++i) machine::Delay(2);
      ADD_FAILURE() << "the program went on";
    } catch (const machine::ProgramHalt& halt) {
      EXPECT_EQ(halt.exit_code, 255);
    }
  }
}

// A folder or file dropped on the window: the program stops at once to start again on it, or
// it runs on and the window's title says why the drop cannot be opened.
TEST_F(WindowBackendTest, ADroppedIssueRestartsTheProgramOrTheTitleSaysWhyNot) {
  std::vector<std::string> asked;
  std::string answer;
  WindowOptions options;
  options.open_issue = [&](const std::string& path) {
    asked.push_back(path);
    return answer;
  };
  WindowBackend backend(*presenter_, options);
  machine::SetBackend(&backend);
  auto drop = [this](const char* path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path);
    event.drop.windowID = SDL_GetWindowID(presenter_->Window());
    Send(event);
  };

  answer = "zorbant: notes.txt holds no issue (no pics/layout0.s13 in it)";
  drop("/somewhere/notes.txt");
  for (int i = 0; i < 20; ++i) machine::Delay(2);
  EXPECT_EQ(asked, std::vector<std::string>{"/somewhere/notes.txt"});
  EXPECT_FALSE(backend.TakeRestart());
  EXPECT_NE(std::string(SDL_GetWindowTitle(presenter_->Window())).find("holds no issue"),
            std::string::npos);

  answer = "";
  drop("/somewhere/issue.zip");
  try {
    for (int i = 0; i < 50; ++i) machine::Delay(2);
    ADD_FAILURE() << "the program went on";
  } catch (const machine::ProgramHalt& halt) {
    EXPECT_EQ(halt.exit_code, 0);
  }
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(backend.TakeRestart());
  EXPECT_FALSE(backend.TakeRestart()) << "asking clears it";
  machine::SetBackend(backend_.get());
}

}  // namespace
}  // namespace window
