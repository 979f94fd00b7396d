/*
 * Collects named byte strings and turns them into a zip archive held in a string. Adding only
 * queues an entry; the work happens in Finish, which opens a libzip archive over a growable memory
 * buffer, hands it the entries in order and closes it. The closing writes the archive into the
 * buffer, and only then is it read back. The ownership of libzip's sources changes hands on the
 * way, so the order of the calls and the clean-up on each failure matter.
 */
#include "kit/export/zip_archive.h"

#include <zip.h>

#include <ctime>
#include <memory>

namespace kit::exporter {

namespace {

struct DosTime {
  uint16_t time, date;
};

// Packs the time into the two zip fields. 2000-01-01 12:30:10 gives time 12<<11 | 30<<5 | 5 =
// 25541 and date 20<<9 | 1<<5 | 1 = 10273. Seconds are halved, so odd ones round down. The year
// has seven bits, so one after 2107 falls back to 1980 too.
DosTime ToDosTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (seconds < 315532800 || !gmtime_r(&t, &utc) || utc.tm_year > 2107 - 1900) {
    return {0, (1 << 5) | 1};  // 1980-01-01 00:00
  }
  return {static_cast<uint16_t>(utc.tm_hour << 11 | utc.tm_min << 5 | utc.tm_sec / 2),
          static_cast<uint16_t>((utc.tm_year - 80) << 9 | (utc.tm_mon + 1) << 5 | utc.tm_mday)};
}

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

void ZipArchive::Add(const std::string& name, std::string bytes, Method method) {
  entries_.push_back({name, std::move(bytes), method});
}

bool ZipArchive::Finish(std::string& archive, std::string& error) const {
  zip_error_t zip_error;
  zip_error_init(&zip_error);
  auto fail = [&](const std::string& what) {
    error = "cannot make the book's zip archive (" + what + ")";
    return false;
  };
  // The archive is written into this buffer source, which outlives the archive handle.
  std::unique_ptr<zip_source_t, SourceFree> buffer(
      zip_source_buffer_create(nullptr, 0, 0, &zip_error));
  if (!buffer) return fail(zip_error_strerror(&zip_error));
  zip_t* zip = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zip_error);
  if (!zip) return fail(zip_error_strerror(&zip_error));
  // Closing or discarding the archive releases one reference to the buffer. This second one
  // belongs to the unique_ptr and keeps the bytes readable afterwards.
  zip_source_keep(buffer.get());
  const DosTime when = ToDosTime(time_);
  for (const Entry& entry : entries_) {
    // libzip gets a pointer, not a copy (last argument 0), so entries_ must stay unchanged until
    // zip_close has read it.
    zip_source_t* data = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index = data ? zip_file_add(zip, entry.name.c_str(), data, 0) : -1;
    if (index < 0) {
      // Only a successful zip_file_add takes over the source.
      if (data) zip_source_free(data);
      // The message belongs to the archive handle, so it is copied before the discard.
      const std::string why = zip_strerror(zip);
      zip_discard(zip);
      return fail(entry.name + ": " + why);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(
            zip, at, entry.method == Method::kStore ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_dostime(zip, at, when.time, when.date, 0) != 0) {
      const std::string why = zip_strerror(zip);
      zip_discard(zip);
      return fail(entry.name + ": " + why);
    }
  }
  // A failed close leaves the handle open, so it still has to be discarded.
  if (zip_close(zip) != 0) {
    const std::string why = zip_strerror(zip);
    zip_discard(zip);
    return fail(why);
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer.get(), &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      zip_source_open(buffer.get()) != 0) {
    return fail("the finished archive cannot be read back");
  }
  archive.assign(stat.size, '\0');
  const zip_int64_t read = zip_source_read(buffer.get(), archive.data(), stat.size);
  zip_source_close(buffer.get());
  if (read != static_cast<zip_int64_t>(stat.size)) {
    return fail("the finished archive cannot be read back");
  }
  return true;
}

}  // namespace kit::exporter
