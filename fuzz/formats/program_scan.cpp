// The search of a program file: any bytes give a catalogue whose tables lie in the file, or a
// one-line reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/catalogue_tables.h"
#include "formats/program_scan.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const formats::ProgramScan scan = formats::ScanProgramFile(bytes);
  if (!scan.catalogue) {
    FUZZ_CHECK(!scan.failure.empty() && scan.failure.find('\n') == std::string::npos,
               "no catalogue comes with one line that says why");
    return 0;
  }
  const std::vector<uint8_t> ids = formats::EncodeListIdTable(*scan.catalogue);
  FUZZ_CHECK(std::search(bytes.begin(), bytes.end(), ids.begin(), ids.end()) != bytes.end(),
             "the sub-list numbers found are in the file");
  return 0;
}
