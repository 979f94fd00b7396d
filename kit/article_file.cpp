#include "formats/article_scramble.h"
#include "kit/byte_reader.h"
#include "kit/formats.h"

namespace kit {

bool DecodeArticle(std::span<const uint8_t> bytes, Article& article, std::string& error) {
  // Every byte sequence is some article: what does not form a whole record is kept as it is.
  (void)error;
  article.records.clear();
  article.trailing.clear();
  size_t offset = 0;
  while (offset < bytes.size()) {
    const uint8_t length = bytes[offset];
    if (!HasBytes(bytes, offset, size_t{2} + length)) {
      article.trailing.assign(bytes.begin() + offset, bytes.end());
      break;
    }
    ArticleRecord record;
    record.length = length;
    record.second = bytes[offset + 1];
    record.text.reserve(length);
    for (size_t i = 0; i < length; ++i) {
      record.text.push_back(ScrambleArticleByte(bytes[offset + 2 + i]));
    }
    article.records.push_back(std::move(record));
    offset += size_t{2} + length;
  }
  return true;
}

Bytes EncodeArticle(const Article& article) {
  Bytes out;
  for (const ArticleRecord& record : article.records) {
    // The length byte is what the text holds; a record built by hand cannot disagree with it.
    const size_t length = std::min<size_t>(record.text.size(), 255);
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(record.second);
    for (size_t i = 0; i < length; ++i) out.push_back(ScrambleArticleByte(record.text[i]));
  }
  out.insert(out.end(), article.trailing.begin(), article.trailing.end());
  return out;
}

}  // namespace kit
