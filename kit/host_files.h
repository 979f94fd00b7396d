// The toolkit's reads and writes of host files: every read stops at a fixed size, every output
// is written whole or not at all, and no output may land on the input it was made from.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

using Bytes = std::vector<uint8_t>;

// No file of an issue is this large: the largest the program reads whole is the reader's
// background (153648 bytes), and it never reads more than 257257 bytes of an article.
constexpr size_t kIssueFileLimit = size_t{1} << 20;
// PNG images and text forms: an uncompressed 640x480 true-colour PNG and an article's text with
// every byte written as {NNN} both fit.
constexpr size_t kSourceFileLimit = size_t{4} << 20;

// Reads the whole file, refusing one longer than limit bytes before reading it (or, for a pipe
// or a device, as soon as it gives more). `reason` says what is wrong, without the path.
bool ReadHostFileLimited(const std::string& path, size_t limit, Bytes& bytes, std::string& reason);
// The same with "PATH: reason" in error; the limit is kIssueFileLimit unless given.
bool ReadHostFile(const std::string& path, Bytes& bytes, std::string& error,
                  size_t limit = kIssueFileLimit);

// Writes the output of a command. A regular file (or a new name) is replaced in one rename from
// a temporary name beside it, keeping the old file's permissions; a device, pipe or socket (also
// through a symbolic link, like /dev/stdout) is written through; any other symbolic link, and a
// directory, is refused and left as it is.
bool WriteHostFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);

// True when `output` exists and is the file `input` or a directory holding it, so that writing
// the output would replace the input. Devices and pipes never count: they are written through.
bool OutputReplacesInput(const std::string& output, const std::string& input);

}  // namespace kit
