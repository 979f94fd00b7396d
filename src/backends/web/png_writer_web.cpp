// The machine's screenshot encoder in the web build, where there is no libpng.
#include "backends/common/png_writer.h"
#include "backends/web/stored_png.h"

namespace machine {

std::vector<uint8_t> EncodePng(const DisplayImage& image) {
  return web::EncodeStoredPng(image);
}

}  // namespace machine
