// The window's own pixels (SDL's offscreen driver, drawn in software) against the headless shot
// scaled by the sharp scaler: after the first present, after presents of only what changed,
// after a resize, and with whole multiples (--integer).
#include "backends/window/presenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "backends/common/screen_pixels.h"
#include "machine/power_on.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace window {
namespace {

// Tests here open a 960x720 window, fill the adapter with random bytes and compare the window's
// surface pixel by pixel with a picture computed from RenderDisplay. SDL starts once for the
// suite; Open then powers the machine on before it creates the presenter. ExpectWindowShowsTheShot
// presents first, reads the surface back, and only then computes the expected picture from the
// adapter as it stands at that moment. A test that writes to the adapter directly must therefore
// undo the write before the check if the window is not meant to show it.
class PresenterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL reads this variable when its video part starts, so it must be set before SDL_Init.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    video_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void Open(bool integer = false) {
    if (!video_) GTEST_SKIP() << "SDL's offscreen video driver is not there: " << SDL_GetError();
    machine::PowerOn();
    WindowOptions options;
    options.scale = 3;  // 960x720
    options.integer = integer;
    presenter_ = std::make_unique<Presenter>();
    ASSERT_EQ(presenter_->Open(options, "Zorbant test"), "");
    ASSERT_TRUE(presenter_->DrawsToSurface()) << "the offscreen driver should draw in software";
  }

  // What the window should show: the headless shot in host colours, scaled into the shown
  // rectangle, black around it.
  std::vector<uint32_t> Expected(Size drawable) const {
    const machine::DisplayImage shot = machine::RenderDisplay();
    std::vector<uint32_t> host(static_cast<size_t>(shot.width) * shot.height);
    backends::ConvertImage(shot, backends::HostColours(shot.dac, backends::PixelOrder::kArgbWord),
                           reinterpret_cast<uint8_t*>(host.data()), shot.width * 4);
    const Rect shown = presenter_->ShownRect({shot.width, shot.height});
    std::vector<uint32_t> window(static_cast<size_t>(drawable.width) * drawable.height,
                                 0xFF000000u);
    SharpScaler scaler;
    scaler.Configure({shot.width, shot.height}, {shown.width, shown.height});
    // The target starts at the shown rectangle's first pixel but steps by whole window rows, so
    // the bars keep their black. With a rectangle at 0,60 in a window 960 wide, that is 57600
    // pixels in.
    scaler.Scale(host.data(), shot.width, {0, 0, shown.width, shown.height},
                 reinterpret_cast<uint8_t*>(window.data() + shown.y * drawable.width + shown.x),
                 drawable.width * 4);
    return window;
  }

  // The window's surface, every pixel with full alpha.
  std::vector<uint32_t> WindowPixels(Size& drawable) const {
    // The window owns this surface, so only the converted copy is freed below.
    SDL_Surface* surface = SDL_GetWindowSurface(presenter_->Window());
    drawable = {surface->w, surface->h};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> pixels(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
      // SDL may pad a row, so rows are found by the surface's pitch and not by its width.
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) pixels[y * argb->w + x] = row[x] | 0xFF000000u;
    }
    SDL_FreeSurface(argb);
    return pixels;
  }

  // The expected picture takes its size from the surface just read, which lets the same check
  // serve after a resize. The sizes are compared before the loop because it indexes both vectors.
  void ExpectWindowShowsTheShot(const char* when) {
    machine::DisplayImage scratch;
    presenter_->Present(scratch);
    Size drawable;
    const std::vector<uint32_t> shown = WindowPixels(drawable);
    const std::vector<uint32_t> expected = Expected(drawable);
    ASSERT_EQ(shown.size(), expected.size()) << when;
    for (size_t i = 0; i < shown.size(); ++i) {
      ASSERT_EQ(shown[i], expected[i])
          << when << ": window pixel " << i % drawable.width << "," << i / drawable.width;
    }
  }

  // DAC levels are kept to 0..63, the six bits an entry holds. Memory is written directly, without
  // the marking PokeVideo does, so callers set the mode first and then check a whole redraw.
  static void FillRandom(std::mt19937& random) {
    machine::vga::State& adapter = machine::vga::Adapter();
    for (uint8_t& byte : adapter.dac.entries) byte = random() % 64;
    for (uint8_t& byte : adapter.linear) byte = static_cast<uint8_t>(random());
    for (auto& plane : adapter.planes) {
      for (uint8_t& byte : plane) byte = static_cast<uint8_t>(random());
    }
  }

  static inline bool video_ = false;
  std::unique_ptr<Presenter> presenter_;
};

TEST_F(PresenterTest, OnlyTheChangedAreaIsConvertedAndTheWindowEqualsAFullConversion) {
  Open();
  for (uint8_t mode : {machine::kMode13h, machine::kMode12h}) {
    machine::SetVideoMode(mode);
    // Seeding with the mode number gives the same bytes in each run.
    std::mt19937 random(mode);
    FillRandom(random);
    ExpectWindowShowsTheShot("first present");

    // Written to the adapter's memory behind the machine's back: not marked, so a present of
    // the change leaves it out, while the pixels written as the program writes them show.
    machine::vga::State& adapter = machine::vga::Adapter();
    // Both memories are changed because mode 13h shows the linear one and mode 12h the planes.
    // Repeating the same XOR later restores the bytes.
    adapter.linear[0] ^= 0xFF;
    adapter.planes[0][0] ^= 0xFF;
    // In mode 13h offset 1000 is row 3, column 40, and 37000 is row 115, column 200. The largest
    // also lies within a 640x480 plane of 38400 bytes.
    for (uint32_t offset : {1000u, 1001u, 9000u, 30000u, 37000u}) {
      machine::PokeVideo(offset, static_cast<uint8_t>(random()));
    }
    machine::DisplayImage scratch;
    // This present takes the marked writes while byte 0 is still altered; had it converted more
    // than the marked area, the check below would find the altered pixels in the window.
    presenter_->Present(scratch);
    adapter.linear[0] ^= 0xFF;  // as the window still shows it
    adapter.planes[0][0] ^= 0xFF;
    ExpectWindowShowsTheShot("after the marked writes");

    // A colour change shows everywhere, also where memory changed unmarked.
    adapter.linear[0] ^= 0x0F;
    adapter.planes[1][0] ^= 0x0F;
    // Entry 3 starts at byte 3 * 3 = 9, its red level. The XOR with 1 guarantees a different level
    // that still fits six bits. Selecting the entry again in the second mode starts over at red.
    machine::Out(0x3C8, 3);
    machine::Out(0x3C9, static_cast<uint8_t>(adapter.dac.entries[9] ^ 1));
    ExpectWindowShowsTheShot("after a DAC write");
  }
}

TEST_F(PresenterTest, AResizedWindowIsDrawnAgainWhole) {
  Open();
  machine::SetVideoMode(machine::kMode13h);
  std::mt19937 random(5);
  FillRandom(random);
  ExpectWindowShowsTheShot("960x720");
  for (const Size size : {Size{1001, 751}, Size{1920, 1080}, Size{500, 900}}) {
    SDL_SetWindowSize(presenter_->Window(), size.width, size.height);
    SDL_PumpEvents();
    // The machine's screen has not changed, so without this the next present would have no reason
    // to redraw the resized window.
    presenter_->Invalidate();
    ExpectWindowShowsTheShot("resized");
  }
}

TEST_F(PresenterTest, IntegerScalingShowsEachPixelAsAnEqualBlockWithBlackBorders) {
  Open(/*integer=*/true);
  machine::SetVideoMode(machine::kMode13h);
  std::mt19937 random(11);
  FillRandom(random);
  ExpectWindowShowsTheShot("integer");
  Size drawable;
  const std::vector<uint32_t> window = WindowPixels(drawable);
  const Rect shown = presenter_->ShownRect({320, 200});
  // Three times 200 rows is 600, which leaves 120 of the 720 rows: 60 above and 60 below.
  ASSERT_EQ(shown, (Rect{0, 60, 960, 600}));
  const machine::DisplayImage shot = machine::RenderDisplay();
  const auto colours = backends::HostColours(shot.dac, backends::PixelOrder::kArgbWord);
  for (int y = 0; y < drawable.height; ++y) {
    for (int x = 0; x < drawable.width; ++x) {
      const bool inside = y >= shown.y && y < shown.y + shown.height;
      // This goes around SharpScaler, which the earlier check uses for its expected picture.
      // Window row 65 shows screen row (65 - 60) / 3 = 1. Columns need no bounds test because the
      // picture spans the full width.
      const uint32_t expected = inside ? colours[shot.At(x / 3, (y - shown.y) / 3)] : 0xFF000000u;
      ASSERT_EQ(window[y * drawable.width + x], expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace window
