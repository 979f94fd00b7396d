// SHA-256 in the browser build: the browser's own (Web Crypto). It answers only later, so the
// bytes are gathered and digested at once, the program pausing meanwhile (asyncify: the page's
// sleep pauses it the same way). Web Crypto is there only on secure pages (https, localhost, a
// file); the page offers no recording on others (web/page.js), and nothing else digests here.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backends/common/sha256.h"

// Writes the 32 bytes of the digest of `size` bytes at `bytes` to `digest`; 0 when the page
// has no Web Crypto or it failed. It never rejects: the program would never resume after that.
// The bytes are copied by digest() before it returns; the heap is looked up again after the
// await, as it may have grown meanwhile.
// clang-format off
EM_ASYNC_JS(int, zorbant_web_sha256, (const uint8_t* bytes, size_t size, uint8_t* digest), {
  try {
    const result = await crypto.subtle.digest('SHA-256', HEAPU8.subarray(bytes, bytes + size));
    HEAPU8.set(new Uint8Array(result), digest);
    return 1;
  } catch (error) {
    err('SHA-256: ' + error);
    return 0;
  }
});
// clang-format on

namespace backends {

struct Sha256::State {
  std::vector<uint8_t> bytes;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}
Sha256::~Sha256() = default;

void Sha256::Update(std::span<const uint8_t> bytes) {
  state_->bytes.insert(state_->bytes.end(), bytes.begin(), bytes.end());
}

std::array<uint8_t, 32> Sha256::Digest() {
  std::array<uint8_t, 32> digest{};
  if (!zorbant_web_sha256(state_->bytes.data(), state_->bytes.size(), digest.data())) {
    // The page records only where Web Crypto is: a recording with a made-up identity would
    // be refused by every replay.
    std::fputs(
        "zorbant: this page has no SHA-256 (Web Crypto); open it over https, from "
        "localhost or as a file\n",
        stderr);
    std::abort();
  }
  state_->bytes.clear();  // a fresh digest from here, as nettle's
  return digest;
}

}  // namespace backends
