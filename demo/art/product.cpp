/*
 * Loads fonts on demand for the generators and turns a finished product into file bytes or a
 * preview image. A generator draws with Sources and returns a Product; EncodeProduct then fits its
 * pixels to the chosen format, while PreviewImage takes them unchanged and only widens the palette
 * levels.
 */
#include "product.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace art {

const BitmapFont& Sources::Load(BitmapFont& font, const char* name) {
  // Width 0 marks a font not loaded yet, so each file is read only once.
  if (font.width != 0) return font;
  std::string error;
  if (!LoadBitmapFont(fonts_dir_ + "/" + name, font, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return font;
}

kit::Bytes EncodeProduct(const Product& product) {
  const Canvas& image = product.image;
  switch (product.format) {
    case Format::kS13: {
      kit::S13Picture picture;
      picture.palette = product.palette;
      picture.pixels = image.pixels();
      // Pads with 0 or cuts to the 320 * 200 pixels of the format.
      picture.pixels.resize(64000, 0);
      return kit::EncodeS13(picture);
    }
    case Format::kPlanar: {
      kit::PlanarPicture picture;
      // 48 values are 16 entries of three levels.
      std::copy_n(product.palette.begin(), 48, picture.palette.begin());
      picture.pixels = image.pixels();
      picture.pixels.resize(640 * 480, 0);
      // Four bits are left for each pixel; higher ones are dropped.
      for (uint8_t& p : picture.pixels) p &= 15;
      return kit::EncodePlanar(picture);
    }
    case Format::kBcl: {
      kit::BclPicture picture;
      picture.width = static_cast<uint16_t>(image.width());
      picture.height = static_cast<uint16_t>(image.height());
      picture.palette = product.palette;
      picture.pixels = image.pixels();
      return kit::EncodeBcl(picture);
    }
  }
  return {};
}

kit::IndexedImage PreviewImage(const Product& product) {
  kit::IndexedImage png;
  png.width = product.image.width();
  png.height = product.image.height();
  png.pixels = product.image.pixels();
  png.palette_rgb.resize(768);
  for (int i = 0; i < 768; ++i) png.palette_rgb[i] = kit::Level6To8(product.palette[i]);
  return png;
}

}  // namespace art
