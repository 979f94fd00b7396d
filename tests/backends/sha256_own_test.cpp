// The browser build's SHA-256 gives nettle's digests: at every length around the block's edges
// (where the padding takes one block or two), fed whole or in pieces, and on a long input.
#include <gtest/gtest.h>
#include <nettle/sha2.h>

#include <vector>

#include "backends/common/sha256.h"

namespace {

std::string Nettle(const std::vector<uint8_t>& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  std::array<uint8_t, 32> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return backends::Hex(digest);
}

std::vector<uint8_t> Bytes(size_t length) {
  std::vector<uint8_t> bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

TEST(Sha256Own, GivesNettlesDigests) {
  EXPECT_EQ(backends::Hex([] { return backends::Sha256().Digest(); }()),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  for (size_t length = 0; length <= 200; ++length) {
    const std::vector<uint8_t> bytes = Bytes(length);
    for (size_t split : {size_t{0}, length / 3, length}) {
      backends::Sha256 sha;
      sha.Update(std::span(bytes).first(split));
      sha.Update(std::span(bytes).subspan(split));
      EXPECT_EQ(backends::Hex(sha.Digest()), Nettle(bytes)) << length << " split at " << split;
    }
  }
  const std::vector<uint8_t> long_input = Bytes(3'000'017);
  backends::Sha256 sha;
  sha.Update(long_input);
  EXPECT_EQ(backends::Hex(sha.Digest()), Nettle(long_input));
}

}  // namespace
