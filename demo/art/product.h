// What a picture generator hands back: the image, its colours and the file format it goes in.
#pragma once
#include <string>

#include "bitmap_font.h"
#include "canvas.h"
#include "kit/formats.h"

namespace art {

enum class Format {
  kS13,     // 320x200, 256 colours (menu sheets, pages, info, game)
  kPlanar,  // 640x480, 16 colours (the reader's background)
  kBcl,     // any size up to 320x200, 256 colours (the viewer's pictures)
};

struct Product {
  Format format = Format::kS13;
  Canvas image;
  kit::Palette256 palette{};  // for kPlanar only the first 16 entries count
};

// The sources a generator may draw with; fonts are loaded when first asked for, and a font
// that cannot be loaded ends the generator with a message naming the file.
class Sources {
 public:
  explicit Sources(std::string fonts_dir) : fonts_dir_(std::move(fonts_dir)) {}
  const BitmapFont& ReaderFont() { return Load(reader_, "reader_font.txt"); }
  const BitmapFont& TitleFont() { return Load(title_, "title_font.txt"); }
  const BitmapFont& InfoFont() { return Load(info_, "info_font.txt"); }

 private:
  const BitmapFont& Load(BitmapFont& font, const char* name);
  std::string fonts_dir_;
  BitmapFont reader_, title_, info_;
};

// Each generator program defines this one function.
Product Generate(Sources& sources);

// The file bytes of a product in its format.
kit::Bytes EncodeProduct(const Product& product);
// The product as an indexed PNG image (8-bit palette values).
kit::IndexedImage PreviewImage(const Product& product);

}  // namespace art
