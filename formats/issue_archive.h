// Archive files (ZIP, LHA/LZH, RAR, 7z, tar, ISO 9660 and what else libarchive reads) as a tree
// of files in memory. Links inside an archive are not followed; nothing is unpacked to disk.
#pragma once
#include <cstdint>
#include <span>

#include "formats/tree_builder.h"

namespace formats {

// Reads every member of the archive in bytes into the builder; an archive that cannot be read
// fails it. Fits formats::ArchiveReader.
void ReadArchive(std::span<const uint8_t> bytes, TreeBuilder& builder);

}  // namespace formats
