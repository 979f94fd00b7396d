// Raw sector images of DOS floppies (.img, .ima, .vfd), FAT12 or FAT16, read without writing
// anything: every file on the disk goes into a TreeBuilder under its 8.3 name.
#pragma once
#include <cstdint>
#include <span>

#include "formats/tree_builder.h"

namespace formats {

// Whether the bytes start like a FAT disk: a boot sector whose parameters make sense, or the
// size of one of the floppies of the time with its media byte at the start of the first FAT.
bool LooksLikeFatImage(std::span<const uint8_t> image);

// Reads every file and folder of the image; a disk whose parameters make no sense fails the
// builder, a file whose clusters lead off the disk or round in circles is refused on its own.
void ReadFatImage(std::span<const uint8_t> image, TreeBuilder& builder);

}  // namespace formats
