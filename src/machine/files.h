// Files as the old run-time library gave them: opened in units of one byte, only read, and no
// result ever tested. Every failed operation leaves a file error pending until the program ends.
#pragma once
#include <cstdint>
#include <string_view>

namespace machine {

struct DosFile {
  int32_t handle = -1;  // -1: not open
};

// Opens a DOS name such as ".\pics\seite1.s13" below the issue directory, matched without regard
// to case. A failed open leaves the file closed.
void FileOpen(DosFile& file, std::string_view dos_name);
// Reads up to count bytes; a read cut short transfers the bytes that are there. Returns the number
// transferred (the magazine never looks at it). On a closed file nothing is read.
uint32_t FileRead(DosFile& file, void* destination, uint32_t count);
// The same, straight into the frame buffer at the given offset (through the map mask in mode 12h).
uint32_t FileReadToVideo(DosFile& file, uint32_t video_offset, uint32_t count);
void FileSeek(DosFile& file, uint32_t position);
// True once the position has reached the file's size; true for a file that is not open.
bool FileEof(DosFile& file);
void FileClose(DosFile& file);

bool FileErrorPending();
int OpenFileCount();

}  // namespace machine
