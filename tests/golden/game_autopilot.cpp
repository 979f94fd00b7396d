// Writes the golden tour of the brick game: a script that plays the game well enough to clear
// levels, made by playing it. The first part of the script (reaching the game) is read from a
// file; then, frame by frame, the paddle is moved under the ball (a little off its middle, in
// turns, so that the ball's path changes) and each ball is served, until the given number of
// levels is cleared; then the paddle leaves the next ball, which is lost, and the last part of the
// script (read from a file) follows. The moves are whole-millisecond script events, so the
// script replays the same game on the headless machine.
//
//   game_autopilot --issue DIR --start FILE --end FILE --levels N --out FILE
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/headless/headless.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "machine/state_report.h"
#include "shell/program.h"

namespace {

constexpr uint64_t kNsPerMs = 1'000'000;

int64_t Member(const machine::StateReport& report, const std::string& name) {
  for (const auto& member : report.Members()) {
    if (member.name == name) {
      if (const int64_t* value = std::get_if<int64_t>(&member.value)) return *value;
    }
  }
  return -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Autopilot {
 public:
  Autopilot(int levels, std::string end) : levels_(levels), end_(std::move(end)) {}

  void StartAt(uint64_t ms) { last_ms_ = ms; }
  const std::string& Script() const { return script_; }

  void Frame(uint64_t start_ns) {
    if (finished_) return;
    const machine::StateReport state = machine::CollectState();
    bool in_game = false;
    for (const auto& member : state.Members()) {
      if (member.name != "screen") continue;
      const std::string* screen = std::get_if<std::string>(&member.value);
      in_game = screen && *screen == "game";
    }
    if (!in_game) return;
    const int64_t ball_x = Member(state, "BallX"), ball_y = Member(state, "BallY");
    const int64_t speed_y = Member(state, "SpeedY"), paddle_x = Member(state, "PaddleX");
    const int64_t cleared = Member(state, "LevelsCleared");
    if (ball_x < 0 || paddle_x < 0) return;
    const uint64_t ms = start_ns / kNsPerMs + 1;
    if (cleared >= levels_ && !losing_) {
      losing_ = true;
      Say("# " + std::to_string(levels_) + " levels cleared: the paddle leaves the ball");
    }
    if (losing_) {
      const int64_t lives = Member(state, "Lives");
      if (lives_at_loss_ < 0) lives_at_loss_ = lives;
      if (lives < lives_at_loss_) return Finish(ms);
    }
    const bool on_paddle = ball_y == 126 && speed_y < 0;
    if (on_paddle && ms >= serve_after_ms_) {
      Event(ms, "press");
      Event(ms + 20, "release");
      serve_after_ms_ = ms + 400;
      return;
    }
    if (losing_) {
      const int64_t away = ball_x > 150 ? 108 : 191;
      if (paddle_x != away && away != last_target_) {
        last_target_ = away;
        Event(ms, "move " + std::to_string(away) + " 100");
      }
      return;
    }
    // Under the ball, a few pixels off its middle; the side changes with every bounce. In the
    // last frames before a bounce the paddle sweeps sideways, which pushes the ball: towards
    // the slower side when it runs fast, else to either side in turns.
    if (speed_y > 0 && !descending_) ++bounces_;
    descending_ = speed_y > 0;
    static constexpr int kOffsets[] = {0, -3, 2, -1, 3, -2, 1};
    const int64_t speed_x = Member(state, "SpeedX");
    int64_t target = ball_x - 9 + kOffsets[bounces_ % 7];
    if (descending_ && ball_y >= 112) {
      const int direction = speed_x > 8 ? 1 : speed_x < -8 ? -1 : (bounces_ % 2 ? 1 : -1);
      target += direction * (ball_y - 112) / 3;
    }
    if (target != paddle_x && target != last_target_) {
      last_target_ = target;
      Event(ms, "move " + std::to_string(target) + " 100");
    }
  }

  bool Finished() const { return finished_; }

 private:
  void Say(const std::string& line) { script_ += line + "\n"; }

  void Event(uint64_t ms, const std::string& line) {
    if (ms < last_ms_) ms = last_ms_;
    if (ms > last_ms_) script_ += "wait " + std::to_string(ms - last_ms_) + "\n";
    last_ms_ = ms;
    script_ += line + "\n";
    headless::TheBackend().Append(headless::ParseScript(line, ms * kNsPerMs));
  }

  void Finish(uint64_t ms) {
    finished_ = true;
    if (ms > last_ms_) script_ += "wait " + std::to_string(ms - last_ms_) + "\n";
    script_ += end_;
    headless::TheBackend().Append(headless::ParseScript(end_, ms * kNsPerMs));
  }

  int levels_;
  std::string end_, script_;
  uint64_t last_ms_ = 0, serve_after_ms_ = 0;
  int64_t last_target_ = -1, lives_at_loss_ = -1;
  int bounces_ = 0;
  bool descending_ = false, losing_ = false, finished_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string issue, start, end, out;
  int levels = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--issue") issue = argv[i + 1];
    if (name == "--start") start = argv[i + 1];
    if (name == "--end") end = argv[i + 1];
    if (name == "--out") out = argv[i + 1];
    if (name == "--levels") levels = std::stoi(argv[i + 1]);
  }
  if (issue.empty() || start.empty() || end.empty() || out.empty()) {
    std::fputs("usage: game_autopilot --issue DIR --start FILE --end FILE --levels N --out FILE\n",
               stderr);
    return 2;
  }
  headless::Machine machine;
  machine.SetIssueDir(issue);
  machine.SetClock(10, 11, 12);
  machine.Reset();
  machine.SetConsoleEcho(false);
  const std::string start_text = ReadFile(start);
  machine.LoadScript(start_text);
  Autopilot pilot(levels, ReadFile(end));
  pilot.StartAt(headless::TheBackend().ScriptCursorNs() / kNsPerMs);
  machine.SetFrameObserver(
      [&pilot](uint64_t start_ns, const machine::DisplayImage&) { pilot.Frame(start_ns); });
  const headless::RunResult result = machine.Run(RunMagazine, 1800);
  std::ofstream file(out, std::ios::trunc);
  file << start_text << pilot.Script();
  std::printf("exit code %d after %llu ms, %s\n", result.exit_code,
              static_cast<unsigned long long>(machine.NowMs()),
              pilot.Finished() ? "finished" : "not finished");
  return pilot.Finished() && result.exit_code == 0 ? 0 : 1;
}
