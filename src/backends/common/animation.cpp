/*
 * Writes a run's frames as an animated GIF or WebP behind one interface, Format, chosen in Open by
 * the extension. The first frame passed to AnimationWriter::Add sets the size and starts the
 * format, and later ones are fitted to it. The GIF side holds back one frame, because its delay is
 * known only when a later one or the end arrives, and writes as it goes; the WebP side gathers
 * frames in its encoder and writes the file in Finish. After Finish the writer is closed, whatever
 * the outcome.
 */
#include "backends/common/animation.h"

#include <gif_lib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace backends {

namespace {

// Six bits to eight, rounded to the nearest: 63 gives 255, and 20 gives (5100 + 31) / 63 = 81.
// Higher bits of the entry are masked off.
uint8_t Eight(uint8_t six) {
  return static_cast<uint8_t>(((six & 63) * 255 + 31) / 63);
}

// The image at the animation's size, nearest pixel.
machine::DisplayImage Fitted(const machine::DisplayImage& image, int width, int height) {
  if (image.width == width && image.height == height) return image;
  machine::DisplayImage fitted;
  fitted.width = width, fitted.height = height;
  fitted.dac = image.dac;
  fitted.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A 320-pixel image on a width of 640 spreads each source column over two: x = 5 takes
      // column 5 * 320 / 640 = 2.
      fitted.pixels[static_cast<size_t>(y) * width + x] =
          image.At(x * image.width / width, y * image.height / height);
    }
  }
  return fitted;
}

uint32_t Rgb(const machine::DisplayImage& image, size_t i) {
  const uint8_t* entry = &image.dac[image.pixels[i] * 3];
  return static_cast<uint32_t>(Eight(entry[0])) << 16 |
         static_cast<uint32_t>(Eight(entry[1])) << 8 | Eight(entry[2]);
}

}  // namespace

class AnimationWriter::Format {
 public:
  virtual ~Format() = default;
  virtual void Add(uint64_t start_ns, const machine::DisplayImage& image) = 0;
  virtual bool Finish(uint64_t end_ns, std::string& error) = 0;
  int width = 0, height = 0;
};

namespace {

// GIF: each frame is the rectangle of pixels whose colour changed since the frame before,
// with its own palette, drawn over what is there.
class GifFormat final : public AnimationWriter::Format {
 public:
  // Takes over the handle: Finish closes it, or the destructor when Finish was never called.
  explicit GifFormat(GifFileType* gif) : gif_(gif) {}
  ~GifFormat() override {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }

  void Add(uint64_t start_ns, const machine::DisplayImage& image) override {
    const uint64_t slot = Slot(start_ns);
    // Starts at 5 and 9 ms both round to slot 0, so the second replaces the first unwritten; one
    // at 12 ms is slot 1 and sends the held frame out for one slot.
    if (has_pending_ && slot > pending_slot_) Emit(slot - pending_slot_);
    if (!has_pending_ || slot > pending_slot_) pending_slot_ = slot;
    pending_ = Fitted(image, width, height);
    has_pending_ = true;
  }

  bool Finish(uint64_t end_ns, std::string& error) override {
    if (has_pending_) {
      const uint64_t end = Slot(end_ns);
      Emit(end > pending_slot_ ? end - pending_slot_ : 1);
    }
    int code = 0;
    // The close stands before ok_ so that it runs even after a failed write; gif_ is then cleared
    // to keep the destructor from closing it again.
    const bool closed = EGifCloseFile(gif_, &code) == GIF_OK && ok_;
    gif_ = nullptr;
    if (!closed) error = std::string("cannot write the GIF: ") + GifErrorString(code);
    return closed;
  }

  void Start() {
    EGifSetGifVersion(gif_, true);  // 89a: frame delays and looping are its extensions
    ok_ = EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_OK;
    // Played over and over.
    static const uint8_t kLoop[3] = {1, 0, 0};
    // The block holds its id, 1, and a 16-bit loop count, where 0 means without end.
    ok_ = ok_ && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
          EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_OK &&
          EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_OK &&
          EGifPutExtensionTrailer(gif_) == GIF_OK;
  }

 private:
  // Browsers hold a frame of less than two hundredths for a tenth of a second, so frames are
  // held in steps of two hundredths: the slot of a time is its count of 20 ms, rounded.
  static uint64_t Slot(uint64_t ns) { return (ns + 10'000'000) / 20'000'000; }

  void Emit(uint64_t delay) {
    const machine::DisplayImage& image = pending_;
    int left = 0, top = 0, right = width - 1, bottom = height - 1;
    if (!shown_.pixels.empty()) {
      // An inside-out rectangle, which the first changed pixel shrinks to itself. Changes at (3,
      // 5) and (7, 2) end as left 3, top 2, right 7, bottom 5.
      left = width, top = height, right = -1, bottom = -1;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const size_t i = static_cast<size_t>(y) * width + x;
          // Colours are compared, not palette indices: a DAC change alone repaints the pixels it
          // touches, and an index that moved to an equal colour does not.
          if (Rgb(image, i) == Rgb(shown_, i)) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
      if (right < 0) {  // nothing changed: the frame before is held longer
        // One pixel is still written, since the delay needs an image to belong to.
        left = top = right = bottom = 0;
      }
    }
    shown_ = image;
    // The delay in hundredths: two for each slot.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false,
                                 static_cast<int>(std::min<uint64_t>(2 * delay, 65534)),
                                 NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    // GIF has 16 bits for the delay, hence the cap above: 3 slots become 6 hundredths, and a hold
    // past 65534 is cut there.
    EGifGCBToExtension(&control, extension);
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
      colours[i] = {Eight(image.dac[i * 3]), Eight(image.dac[i * 3 + 1]),
                    Eight(image.dac[i * 3 + 2])};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    const int w = right - left + 1, h = bottom - top + 1;
    ok_ = ok_ && EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
          EGifPutImageDesc(gif_, left, top, w, h, false, map) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<size_t>(w));
    for (int y = top; ok_ && y <= bottom; ++y) {
      for (int x = 0; x < w; ++x) row[x] = image.At(left + x, y);
      ok_ = EGifPutLine(gif_, row.data(), w) == GIF_OK;
    }
    // The image description keeps its own copy of the map, so this one is freed here.
    GifFreeMapObject(map);
  }

  GifFileType* gif_;
  bool ok_ = true;
  bool has_pending_ = false;
  uint64_t pending_slot_ = 0;
  machine::DisplayImage pending_, shown_;
};

// WebP: lossless frames at their millisecond, the encoder keeps only what changed.
class WebpFormat final : public AnimationWriter::Format {
 public:
  explicit WebpFormat(std::filesystem::path path) : path_(std::move(path)) {}
  ~WebpFormat() override {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
  }

  bool Start() {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_)) return false;
    options.anim_params.loop_count = 0;
    options.allow_mixed = 0;
    config_.lossless = 1;
    config_.quality = 75;
    config_.method = 4;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    return encoder_ != nullptr;
  }

  void Add(uint64_t start_ns, const machine::DisplayImage& image) override {
    const machine::DisplayImage fitted = Fitted(image, width, height);
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return;
    // Set before the allocation, which then makes the ARGB plane that lossless coding uses.
    picture.use_argb = 1;
    picture.width = width, picture.height = height;
    if (!WebPPictureAlloc(&picture)) {
      ok_ = false;
      return;
    }
    for (size_t i = 0; i < fitted.pixels.size(); ++i)
      picture.argb[i] = 0xFF000000u | Rgb(fitted, i);
    const int ms = static_cast<int>((start_ns + 500'000) / 1'000'000);
    // The encoder refuses a timestamp smaller than the one before, so time is held at last_ms_.
    ok_ = ok_ && WebPAnimEncoderAdd(encoder_, &picture, std::max(ms, last_ms_), &config_);
    last_ms_ = std::max(ms, last_ms_);
    WebPPictureFree(&picture);
  }

  bool Finish(uint64_t end_ns, std::string& error) override {
    // At least 1 ms past the last frame, so that it has a duration; the null frame below passes
    // this end to the encoder.
    const int ms = std::max(last_ms_ + 1, static_cast<int>((end_ns + 500'000) / 1'000'000));
    WebPData data;
    WebPDataInit(&data);
    bool done = ok_ && WebPAnimEncoderAdd(encoder_, nullptr, ms, nullptr) &&
                WebPAnimEncoderAssemble(encoder_, &data);
    if (done) {
      FILE* file = std::fopen(path_.c_str(), "wb");
      done = file && std::fwrite(data.bytes, 1, data.size, file) == data.size;
      // fclose comes first so that the file is closed even after a short write, and its own
      // failure counts as well.
      if (file) done = std::fclose(file) == 0 && done;
    }
    if (!done) error = "cannot write the WebP file " + path_.string();
    WebPDataClear(&data);
    return done;
  }

 private:
  std::filesystem::path path_;
  WebPAnimEncoder* encoder_ = nullptr;
  WebPConfig config_{};
  bool ok_ = true;
  int last_ms_ = 0;
};

// Lower-cased, so RUN.GIF is taken as .gif.
std::string Extension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

bool AnimationWriter::KnownFormat(const std::filesystem::path& path) {
  const std::string extension = Extension(path);
  return extension == ".gif" || extension == ".webp";
}

// Defined here because destroying format_ needs the whole of Format, which the header only
// declares.
AnimationWriter::AnimationWriter() = default;
AnimationWriter::~AnimationWriter() = default;

bool AnimationWriter::Open(const std::filesystem::path& path, std::string& error) {
  if (!KnownFormat(path)) {
    error = path.string() + ": an animation is a .gif or a .webp file";
    return false;
  }
  path_ = path;
  format_.reset();
  if (Extension(path) == ".webp") {
    // The WebP file is written at the end; that its folder takes a file is seen now.
    FILE* probe = std::fopen(path.c_str(), "wb");
    if (!probe) {
      error = "cannot write " + path.string() + "; check the folder";
      return false;
    }
    std::fclose(probe);
    format_ = std::make_unique<WebpFormat>(path);
  } else {
    int code = 0;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    // On success the GIF handle owns the descriptor and closes it; only a failed open leaves that
    // to this function.
    GifFileType* gif = descriptor < 0 ? nullptr : EGifOpenFileHandle(descriptor, &code);
    if (!gif) {
      if (descriptor >= 0) ::close(descriptor);
      error = "cannot write " + path.string() + "; check the folder";
      return false;
    }
    format_ = std::make_unique<GifFormat>(gif);
  }
  return true;
}

bool AnimationWriter::IsOpen() const {
  return format_ != nullptr;
}

void AnimationWriter::Add(uint64_t start_ns, const machine::DisplayImage& image) {
  if (!format_) return;
  if (format_->width == 0) {
    format_->width = image.width, format_->height = image.height;
    if (auto* gif = dynamic_cast<GifFormat*>(format_.get())) gif->Start();
    if (auto* webp = dynamic_cast<WebpFormat*>(format_.get()); webp && !webp->Start()) {
      // With the format gone, later frames are ignored and Finish says the animation could not be
      // made.
      format_.reset();
      return;
    }
  }
  format_->Add(start_ns, image);
}

bool AnimationWriter::Finish(uint64_t end_ns, std::string& error) {
  if (!format_ || format_->width == 0) {
    error = "the animation " + path_.string() + (format_ ? " has no frame" : " could not be made");
    format_.reset();
    return false;
  }
  const bool done = format_->Finish(end_ns, error);
  format_.reset();
  return done;
}

}  // namespace backends
