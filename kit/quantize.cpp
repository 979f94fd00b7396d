/*
 * Reduces an RGBA image to palette indices and an RGB palette with libimagequant. The input is
 * checked and copied, then quantised, remapped into the output's pixels, and last the palette is
 * copied out. A failed step skips those after it, and the library's objects are freed on both
 * paths.
 */
#include "kit/quantize.h"

#include <algorithm>

#include <libimagequant.h>
#ifdef _OPENMP
#include <omp.h>
#endif

namespace kit {

bool QuantizeRgba(int width, int height, std::span<const uint8_t> rgba, int max_colours,
                  bool dither, IndexedImage& out, std::string& error) {
  const size_t pixels = static_cast<size_t>(width) * height;
  if (width <= 0 || height <= 0 || rgba.size() != 4 * pixels) {
    error = "image of the wrong shape for colour reduction";
    return false;
  }
  std::vector<uint8_t> opaque(rgba.begin(), rgba.end());
  // Alpha would otherwise influence the choice of colours, and the RGB palette has no place for
  // it.
  for (size_t i = 0; i < pixels; ++i) opaque[4 * i + 3] = 255;

#ifdef _OPENMP
  // libimagequant's OpenMP threads wait for work by spinning: one per processor on a machine
  // busy with other work made a 640x480 reduction take seconds instead of a tenth of one.
  omp_set_num_threads(std::min(4, omp_get_num_procs()));
#endif
  liq_attr* attr = liq_attr_create();
  liq_set_max_colors(attr, max_colours);
  // The library keeps a pointer to these pixels instead of copying them, so opaque must outlive
  // image.
  liq_image* image = liq_image_create_rgba(attr, opaque.data(), width, height, 0);
  liq_result* result = nullptr;
  bool ok = image && liq_image_quantize(image, attr, &result) == LIQ_OK;
  if (ok) {
    liq_set_dithering_level(result, dither ? 1.0f : 0.0f);
    out.width = width;
    out.height = height;
    out.pixels.assign(pixels, 0);
    ok = liq_write_remapped_image(result, image, out.pixels.data(), out.pixels.size()) == LIQ_OK;
  }
  if (ok) {
    // Read after remapping, which may still adjust the palette, and copied because it belongs to
    // result.
    const liq_palette* palette = liq_get_palette(result);
    out.palette_rgb.clear();
    for (unsigned i = 0; i < palette->count; ++i) {
      out.palette_rgb.push_back(palette->entries[i].r);
      out.palette_rgb.push_back(palette->entries[i].g);
      out.palette_rgb.push_back(palette->entries[i].b);
    }
  } else {
    error = "colour reduction failed";
  }
  if (result) liq_result_destroy(result);
  if (image) liq_image_destroy(image);
  liq_attr_destroy(attr);
  return ok;
}

}  // namespace kit
