// Pacing figures of the real magazine in the real window backend: main menu passes per second
// (a pass ends each time the program sees a vertical retrace end) and the length of page turns
// (from the first to the last of their waits). A thin backend in front of the window backend
// watches what the program sees and types the keys; the program and the backend are untouched.
//
// usage: pacing_probe ISSUE_DIR passes SECONDS | turns COUNT
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/window/presenter.h"
#include "backends/window/window_backend.h"
#include "machine/backend.h"
#include "machine/files_state.h"
#include "machine/halt.h"
#include "machine/input.h"
#include "machine/power_on.h"
#include "machine/retrace.h"
#include "shell/program.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint64_t kSettleNs = 3'000'000'000;  // start-up and the first page turn

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

class Probe final : public machine::Backend {
 public:
  Probe(machine::Backend& inner, bool turns, int amount)
      : inner_(inner), turns_(turns), amount_(amount) {}

  void Poll(machine::PollKind kind) override {
    inner_.Poll(kind);
    if (kind != machine::PollKind::kInputStatus) return;
    if (in_turn_) EndTurn();
    const bool in_retrace = machine::retrace::InVerticalRetrace(NowNs());
    if (was_in_retrace_ && !in_retrace) SeenRetraceEnd();
    was_in_retrace_ = in_retrace;
  }
  void Delay(uint32_t milliseconds) override {
    if (waiting_for_turn_ && !in_turn_) {
      in_turn_ = true;
      turn_start_ = Clock::now();
      turn_waits_ = 0;
    }
    inner_.Delay(milliseconds);
    if (in_turn_) {
      turn_end_ = Clock::now();
      ++turn_waits_;
    }
  }
  uint64_t NowNs() const override { return inner_.NowNs(); }
  machine::TimeOfDay Clock() const override { return inner_.Clock(); }

 private:
  void SeenRetraceEnd() {
    if (NowNs() < kSettleNs || waiting_for_turn_) return;
    if (turns_) {
      if (static_cast<int>(turn_seconds_.size()) >= amount_) return Quit();
      machine::KeyboardPush(0, 73);  // PgUp: on to the next page
      waiting_for_turn_ = true;
      return;
    }
    if (passes_ == 0) first_pass_ = Clock::now();
    ++passes_;
    if (Clock::now() - first_pass_ >= std::chrono::seconds(amount_)) {
      std::printf("menu passes per second: %.3f (%lld passes in %.3f s)\n",
                  (passes_ - 1) / Seconds(Clock::now() - first_pass_),
                  static_cast<long long>(passes_ - 1), Seconds(Clock::now() - first_pass_));
      Quit();
    }
  }
  void EndTurn() {
    in_turn_ = waiting_for_turn_ = false;
    const double seconds = Seconds(turn_end_ - turn_start_);
    turn_seconds_.push_back(seconds);
    std::printf("page turn: %.1f ms over %d waits (nominal %d ms of waiting)\n", seconds * 1e3,
                turn_waits_, turn_waits_ * 2);
  }
  void Quit() {
    if (!quitting_) machine::KeyboardPush(27, 1);
    quitting_ = true;
  }

  machine::Backend& inner_;
  const bool turns_;
  const int amount_;
  bool was_in_retrace_ = false;
  long long passes_ = 0;
  Clock::time_point first_pass_;
  bool waiting_for_turn_ = false, in_turn_ = false, quitting_ = false;
  Clock::time_point turn_start_, turn_end_;
  int turn_waits_ = 0;
  std::vector<double> turn_seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[2]) != "passes" && std::string(argv[2]) != "turns")) {
    std::fputs("usage: pacing_probe ISSUE_DIR passes SECONDS | turns COUNT\n", stderr);
    return 2;
  }
  machine::files::SetIssueDir(argv[1]);
  machine::PowerOn();
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "pacing_probe: no display (%s)\n", SDL_GetError());
    return 2;
  }
  int exit_code = 0;
  {
    window::Presenter presenter;
    window::WindowOptions options;
    options.scale = 1;
    if (!presenter.Open(options, "Zorbant pacing").empty()) return 2;
    window::WindowBackend window(presenter);
    Probe probe(window, std::string(argv[2]) == "turns", std::atoi(argv[3]));
    machine::SetBackend(&probe);
    try {
      RunMagazine();
    } catch (const machine::ProgramHalt& halt) {
      exit_code = halt.exit_code;
    }
    machine::SetBackend(nullptr);
  }
  SDL_Quit();
  return exit_code;
}
