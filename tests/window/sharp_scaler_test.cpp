// The sharp scaler: every source pixel covers the same area of the window within one window
// pixel at any size, whole multiples repeat pixels exactly, and scaling only the part that
// depends on a changed rectangle gives the same window as scaling everything again.
#include "backends/window/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace window {
namespace {

// Images are scaled through SharpScaler and the result is measured, not compared with stored
// pictures. CoverageOf scales a line with one white pixel and adds up the whiteness, which shows
// how much of the window that pixel gets. The AreaTaps tests check the same property on the
// weights themselves. The last two tests compare a partial rescale with a full one and check
// IntegerFit against fixed rectangles. Configure must come before Scale or OutputFor, since it
// sets the two sizes they work with.
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// What one white source pixel among black ones becomes along one axis: its area (the sum of
// the whiteness it gives the output pixels) and how many output pixels it covers only in part.
struct Coverage {
  double area = 0;
  int partial = 0;
};

// The other axis is one pixel on both sides, so only the chosen axis is scaled. Going from 200 to
// 720, source pixel 0 covers 3.6 output pixels: three fully white and one partly, so the area is
// about 3.6 and partial is 1.
Coverage CoverageOf(int index, int source_length, int output_length, bool columns) {
  const Size source = columns ? Size{source_length, 1} : Size{1, source_length};
  const Size output = columns ? Size{output_length, 1} : Size{1, output_length};
  std::vector<uint32_t> pixels(source_length, kBlack);
  pixels[index] = kWhite;
  SharpScaler scaler;
  scaler.Configure(source, output);
  std::vector<uint32_t> out(output_length);
  // The source stride is in pixels and the output pitch in bytes.
  scaler.Scale(pixels.data(), source.width, {0, 0, output.width, output.height},
               reinterpret_cast<uint8_t*>(out.data()), output.width * 4);
  Coverage coverage;
  for (uint32_t pixel : out) {
    // Blends of black and white are grey, so the lowest channel stands for all three.
    const int white = pixel & 0xFF;
    coverage.area += white / 255.0;
    if (white != 0 && white != 255) ++coverage.partial;
  }
  return coverage;
}

struct Fit {
  Size source, window;
};

void PrintTo(const Fit& fit, std::ostream* out) {
  *out << fit.source.width << "x" << fit.source.height << " in " << fit.window.width << "x"
       << fit.window.height;
}

class SharpScalerTest : public ::testing::TestWithParam<Fit> {};

TEST_P(SharpScalerTest, EverySourcePixelCoversTheSameAreaWithinOneWindowPixel) {
  const Fit& fit = GetParam();
  // The height passed is three quarters of the width, so 720x400 is fitted as 720x540 and each
  // axis gets its own factor.
  const Rect shown = FitInto({fit.source.width, fit.source.width * 3 / 4}, fit.window);
  for (bool columns : {true, false}) {
    const int source_length = columns ? fit.source.width : fit.source.height;
    const int output_length = columns ? shown.width : shown.height;
    double least = 1e9, most = 0;
    for (int i = 0; i < source_length; ++i) {
      const Coverage coverage = CoverageOf(i, source_length, output_length, columns);
      least = std::min(least, coverage.area);
      most = std::max(most, coverage.area);
      // Its two edges, each blended over at most one window pixel.
      EXPECT_LE(coverage.partial, 2) << (columns ? "column " : "row ") << i;
    }
    const double expected = static_cast<double>(output_length) / source_length;
    // The allowance is for shares and colours rounded to whole steps; 320 to 1001, for example,
    // should give 3.128 window pixels each.
    EXPECT_NEAR(least, expected, 0.05) << (columns ? "columns" : "rows");
    EXPECT_NEAR(most, expected, 0.05) << (columns ? "columns" : "rows");
    EXPECT_LE(most - least, 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SharpScalerTest,
    ::testing::Values(Fit{{320, 200}, {960, 720}}, Fit{{320, 200}, {1920, 1080}},
                      Fit{{320, 200}, {1001, 751}}, Fit{{320, 200}, {333, 250}},
                      Fit{{640, 480}, {960, 720}}, Fit{{640, 480}, {1920, 1080}},
                      Fit{{640, 480}, {1279, 959}}, Fit{{720, 400}, {1023, 767}}));

TEST(SharpScalerTaps, EveryOutputPixelIsSharedByAtMostTwoSourcePixelsInProportion) {
  for (const auto& [m, n] : {std::pair{200, 720}, {200, 1080}, {320, 1001}, {480, 767}}) {
    const AxisTaps taps = AreaTaps(m, n);
    std::vector<int> area(m, 0);  // in 256ths of an output pixel
    for (int x = 0; x < n; ++x) {
      area[taps.first[x]] += taps.share[x];
      // What the first source pixel does not take goes to the one after it. A share below 256 on
      // the last source pixel would index past the end, so the taps must give that pixel the full
      // 256.
      if (taps.share[x] < 256) area[taps.first[x] + 1] += 256 - taps.share[x];
    }
    for (int i = 0; i < m; ++i) {
      EXPECT_NEAR(area[i] / 256.0, static_cast<double>(n) / m, 0.02)
          << m << "->" << n << " at " << i;
    }
  }
}

TEST(SharpScalerTaps, WholeMultiplesRepeatEachPixelExactly) {
  for (const auto& [m, n] : {std::pair{320, 960}, {200, 1000}, {640, 640}, {400, 1200}}) {
    const AxisTaps taps = AreaTaps(m, n);
    for (int x = 0; x < n; ++x) {
      EXPECT_EQ(taps.share[x], 256) << m << "->" << n << " at " << x;
      // For 320 to 960 each pixel repeats three times, so output 7 comes from source 2.
      EXPECT_EQ(taps.first[x], x / (n / m)) << m << "->" << n << " at " << x;
    }
  }
}

TEST(SharpScalerTest, ScalingTheChangedPartGivesTheSameWindowAsScalingAll) {
  const Size source{320, 200};
  for (const Size output : {Size{960, 720}, Size{1001, 751}, Size{1440, 1080}}) {
    std::mt19937 random(3);
    std::vector<uint32_t> pixels(64000);
    for (uint32_t& p : pixels) p = 0xFF000000u | (random() & 0xFFFFFF);
    SharpScaler scaler;
    scaler.Configure(source, output);
    const int pitch = output.width * 4;
    std::vector<uint32_t> window(static_cast<size_t>(output.width) * output.height);
    scaler.Scale(pixels.data(), 320, {0, 0, output.width, output.height},
                 reinterpret_cast<uint8_t*>(window.data()), pitch);
    // Two areas inside the picture and two single pixels in opposite corners, where no neighbour
    // exists on the outer sides.
    const Rect changes[] = {{1, 25, 102, 13}, {279, 157, 28, 11}, {0, 0, 1, 1}, {319, 199, 1, 1}};
    for (const Rect& change : changes) {
      for (int y = change.y; y < change.y + change.height; ++y) {
        for (int x = change.x; x < change.x + change.width; ++x) {
          pixels[static_cast<size_t>(y) * 320 + x] = 0xFF000000u | (random() & 0xFFFFFF);
        }
      }
      // The window keeps its earlier contents, so the changes add up. OutputFor must include
      // pixels shared with unchanged neighbours: at 1001 wide, source column 1 starts at 3.128, so
      // output column 3 mixes columns 0 and 1 and has to be redrawn.
      scaler.Scale(pixels.data(), 320, scaler.OutputFor(change),
                   reinterpret_cast<uint8_t*>(window.data()), pitch);
    }
    // A fresh buffer, so nothing left from the partial passes can hide a difference.
    std::vector<uint32_t> again(window.size());
    scaler.Scale(pixels.data(), 320, {0, 0, output.width, output.height},
                 reinterpret_cast<uint8_t*>(again.data()), pitch);
    ASSERT_EQ(window, again) << output.width << "x" << output.height;
  }
}

TEST(IntegerFitTest, WholeMultiplesNearestTheMonitorsShapeWithBorders) {
  const struct {
    Size mode;
    // When true, columns and rows may have different factors: 320x200 in 1920x1080 gets 4 by 5,
    // 1280x1000, since 5 by 6 would need 1200 rows. When false, one factor serves both, here 5.
    bool keep_aspect;
    Size drawable;
    Rect shown;
  } cases[] = {
      {{320, 200}, true, {1600, 1200}, {0, 0, 1600, 1200}},     // 5:6, exactly 4:3
      {{320, 200}, true, {1920, 1080}, {320, 40, 1280, 1000}},  // 4:5
      {{320, 200}, true, {960, 720}, {0, 60, 960, 600}},        // no pair near 4:3 fits: 3:3
      {{640, 480}, true, {1920, 1080}, {320, 60, 1280, 960}},   // square pixels: 2:2
      {{640, 480}, true, {1280, 960}, {0, 0, 1280, 960}},
      {{320, 200}, false, {1920, 1080}, {160, 40, 1600, 1000}},  // square pixels: 5:5
      {{720, 400}, true, {960, 720}, {120, 160, 720, 400}},
      {{640, 480}, true, {320, 240}, {0, 0, 320, 240}},  // smaller than the screen: fitted
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerFit(c.mode, c.keep_aspect, c.drawable), c.shown)
        << c.mode.width << "x" << c.mode.height << " in " << c.drawable.width << "x"
        << c.drawable.height;
  }
}

}  // namespace
}  // namespace window
