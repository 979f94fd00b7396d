// The machine's screenshot encoder in the web build, where there is no libpng.
#include "platform/png_writer.h"
#include "platform/web/stored_png.h"

namespace platform {

std::vector<uint8_t> EncodePng(const DisplayImage& image) {
  return web::EncodeStoredPng(image);
}

}  // namespace platform
