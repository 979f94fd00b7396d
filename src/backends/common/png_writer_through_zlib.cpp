// The machine's screenshot encoder where there is zlib but no libpng (the Windows build).
#include "backends/common/png_writer.h"
#include "backends/common/png_writer_zlib.h"

namespace machine {

std::vector<uint8_t> EncodePng(const DisplayImage& image) {
  return EncodePngThroughZlib(image);
}

}  // namespace machine
