// Files with the old run-time library's rules: no result is ever reported to the program, but
// every failure leaves an error pending until the end, and a pending error silences the console.
// The files come from the issue's source (a folder, or an archive or disk image in memory).
#include "machine/files.h"

#include <map>
#include <memory>
#include <vector>

#include "machine/activity.h"
#include "machine/files_state.h"
#include "machine/vga.h"

namespace machine {

namespace {

struct OpenFile {
  std::unique_ptr<files::SourceFile> file;
  uint64_t size = 0;
  uint64_t position = 0;
};

struct Files {
  std::shared_ptr<const files::IssueSource> source = files::FolderSource(".");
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
  const uint32_t got = wanted > 0 ? open.file->ReadAt(open.position, destination, wanted) : 0;
  open.position += got;
  if (got < count) Fail();
  return got;
}

}  // namespace

namespace files {

void Reset() {
  Files& files = TheFiles();
  files.open.clear();
  files.error_pending = false;
}

void SetIssueSource(std::shared_ptr<const IssueSource> source) {
  TheFiles().open.clear();
  TheFiles().source = std::move(source);
}
const IssueSource& Source() {
  return *TheFiles().source;
}
void SetIssueDir(const std::filesystem::path& dir) {
  SetIssueSource(FolderSource(dir));
}
const std::filesystem::path& IssueDir() {
  return TheFiles().source->Place();
}

}  // namespace files

void FileOpen(DosFile& file, std::string_view dos_name) {
  NoteActivity();
  // Opening a file that is open closes it first, as the run-time library's reset did.
  if (Find(file)) FileClose(file);
  file.handle = -1;
  Files& files = TheFiles();
  std::unique_ptr<machine::files::SourceFile> opened = files.source->Open(dos_name);
  if (!opened) return Fail();
  const uint64_t size = opened->Size();
  file.handle = files.next_handle++;
  files.open[file.handle] = OpenFile{std::move(opened), size, 0};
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
