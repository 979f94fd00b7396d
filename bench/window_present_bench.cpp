// Presenting one frame in each mode: the screen as the display shows it, converted to the host's
// colours, uploaded and scaled into a real window. Needs an X display (run it under Xvfb); the
// conversion alone runs anywhere.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "backends/common/screen_pixels.h"
#include "backends/window/presenter.h"
#include "machine/display.h"
#include "machine/power_on.h"
#include "machine/text_screen.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace {

using window::Presenter;

// A screen of the mode with every colour in use.
void DrawTestScreen(uint8_t mode) {
  machine::PowerOn();
  machine::SetVideoMode(mode);
  if (mode == machine::kMode03h) {
    for (int i = 0; i < 80 * 25; ++i) machine::text_screen::Put(static_cast<uint8_t>('A' + i % 26));
    return;
  }
  for (uint32_t offset = 0; offset < 64000; ++offset) {
    machine::PokeVideo(offset, static_cast<uint8_t>(offset * 7 + offset / 320));
  }
}

// The conversion alone: video memory to host colours.
void BM_ConvertShownScreen(benchmark::State& state) {
  DrawTestScreen(static_cast<uint8_t>(state.range(0)));
  machine::DisplayImage scratch;
  std::vector<uint32_t> host(720 * 480);
  const machine::ScreenRect whole = backends::WholeScreen(machine::vga::Adapter());
  for (auto _ : state) {
    backends::ConvertShownArea(machine::vga::Adapter(), whole, backends::PixelOrder::kArgbWord,
                               scratch, host.data(), whole.width * 4);
    benchmark::DoNotOptimize(host.data());
  }
}

void BM_PresentFrame(benchmark::State& state) {
  static const bool video = [] {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
  }();
  if (!video) {
    state.SkipWithError("no display: run under Xvfb with SDL_VIDEODRIVER=x11");
    return;
  }
  DrawTestScreen(static_cast<uint8_t>(state.range(0)));
  Presenter presenter;
  window::WindowOptions options;
  options.scale = static_cast<int>(state.range(1));
  if (!presenter.Open(options, "zorbant bench").empty()) {
    state.SkipWithError("cannot open a window");
    return;
  }
  machine::DisplayImage image;
  // Range 2: 0 the whole screen changed every frame; 1 the main menu's idle frame, its
  // selection frame (a 102x13 box of 226 pixels) drawn again.
  const bool box_only = state.range(2) != 0;
  presenter.Present(image);
  uint8_t phase = 0;
  for (auto _ : state) {
    if (box_only) {
      ++phase;
      for (int x = 1; x <= 102; ++x) {
        machine::PokeVideo(25 * 320 + x, phase);
        machine::PokeVideo(37 * 320 + x, phase);
      }
      for (int y = 26; y < 37; ++y) {
        machine::PokeVideo(y * 320 + 1, phase);
        machine::PokeVideo(y * 320 + 102, phase);
      }
    } else {
      presenter.Invalidate();
    }
    presenter.Present(image);
    SDL_PumpEvents();
  }
}

}  // namespace

BENCHMARK(BM_ConvertShownScreen)->Arg(0x13)->Arg(0x12)->Arg(0x03)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFrame)
    ->ArgNames({"mode", "scale", "box"})
    ->Args({0x13, 1, 0})
    ->Args({0x12, 1, 0})
    ->Args({0x03, 1, 0})
    ->Args({0x13, 3, 0})
    ->Args({0x12, 3, 0})
    ->Args({0x03, 3, 0})
    ->Args({0x13, 1, 1})
    ->Args({0x13, 3, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
