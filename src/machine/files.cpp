// Files with the old run-time library's rules: no result is ever reported to the program, but
// every failure leaves an error pending until the end, and a pending error silences the console.
// Files are opened for reading only, so an issue on read-only media reads as on any other.
#include "machine/files.h"

#include <cstdio>
#include <map>
#include <vector>

#include "formats/dos_path.h"
#include "machine/activity.h"
#include "machine/files_state.h"
#include "machine/vga.h"

namespace machine {

namespace {

struct OpenFile {
  std::FILE* stream = nullptr;
  uint64_t size = 0;
  uint64_t position = 0;
};

struct Files {
  std::filesystem::path issue_dir = ".";
  std::map<int32_t, OpenFile> open;
  // Handles are never given out twice, so a stale DosFile can never reach another's file.
  int32_t next_handle = 5;
  bool error_pending = false;
};

Files& TheFiles() {
  static Files files;
  return files;
}

OpenFile* Find(const DosFile& file) {
  auto& open = TheFiles().open;
  auto found = open.find(file.handle);
  return found == open.end() ? nullptr : &found->second;
}

void Fail() {
  TheFiles().error_pending = true;
}

// Reads what there is of count bytes at the position; a read cut short is a failure.
uint32_t ReadAt(OpenFile& open, uint8_t* destination, uint32_t count) {
  uint64_t available = open.position < open.size ? open.size - open.position : 0;
  uint32_t wanted = count < available ? count : static_cast<uint32_t>(available);
  uint32_t got = 0;
  if (wanted > 0 && std::fseek(open.stream, static_cast<long>(open.position), SEEK_SET) == 0) {
    got = static_cast<uint32_t>(std::fread(destination, 1, wanted, open.stream));
  }
  open.position += got;
  if (got < count) Fail();
  return got;
}

}  // namespace

namespace files {

void Reset() {
  Files& files = TheFiles();
  for (auto& [handle, open] : files.open) std::fclose(open.stream);
  files.open.clear();
  files.error_pending = false;
}

void SetIssueDir(const std::filesystem::path& dir) {
  TheFiles().issue_dir = dir;
}
const std::filesystem::path& IssueDir() {
  return TheFiles().issue_dir;
}

}  // namespace files

void FileOpen(DosFile& file, std::string_view dos_name) {
  NoteActivity();
  // Opening a file that is open closes it first, as the run-time library's reset did.
  if (Find(file)) FileClose(file);
  file.handle = -1;
  Files& files = TheFiles();
  auto path = formats::dos_path::Resolve(files.issue_dir, dos_name);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return Fail();
  uint64_t size = std::filesystem::file_size(*path, error);
  if (error) return Fail();
  std::FILE* stream = std::fopen(path->c_str(), "rb");
  if (!stream) return Fail();
  file.handle = files.next_handle++;
  files.open[file.handle] = OpenFile{stream, size, 0};
}

uint32_t FileRead(DosFile& file, void* destination, uint32_t count) {
  NoteActivity();
  OpenFile* open = Find(file);
  if (!open) {
    Fail();
    return 0;
  }
  return ReadAt(*open, static_cast<uint8_t*>(destination), count);
}

uint32_t FileReadToVideo(DosFile& file, uint32_t video_offset, uint32_t count) {
  NoteActivity();
  OpenFile* open = Find(file);
  if (!open) {
    Fail();
    return 0;
  }
  // Only what the file still holds is staged: a huge count must not become a huge buffer.
  const uint64_t left = open->position < open->size ? open->size - open->position : 0;
  std::vector<uint8_t> bytes(count < left ? count : left);
  uint32_t got = ReadAt(*open, bytes.data(), count);
  PokeVideoBlock(video_offset, bytes.data(), got);
  return got;
}

void FileSeek(DosFile& file, uint32_t position) {
  NoteActivity();
  OpenFile* open = Find(file);
  if (!open) return Fail();
  open->position = position;  // past the end is allowed; reads there transfer nothing
}

bool FileEof(DosFile& file) {
  OpenFile* open = Find(file);
  if (!open) {
    Fail();
    return true;
  }
  return open->position >= open->size;
}

void FileClose(DosFile& file) {
  NoteActivity();
  auto& files = TheFiles().open;
  auto found = files.find(file.handle);
  if (found == files.end()) return Fail();
  std::fclose(found->second.stream);
  files.erase(found);
  file.handle = -1;
}

bool FileErrorPending() {
  return TheFiles().error_pending;
}
int OpenFileCount() {
  return static_cast<int>(TheFiles().open.size());
}

}  // namespace machine
