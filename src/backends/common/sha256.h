// SHA-256 for the frame hashes and the identity of an issue: nettle on the desktop, Windows' own
// CNG in the Windows build (Debian has no nettle for MinGW), the browser's Web Crypto in the
// browser build. There Digest pauses the program until the page answers (asyncify), so it is
// called only where the program may pause: not below a call into the standard library, which
// the browser build leaves out of asyncify.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace backends {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(std::span<const uint8_t> bytes);
  std::array<uint8_t, 32> Digest();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The first `bytes` bytes of a digest in lower-case hexadecimal.
std::string Hex(std::span<const uint8_t> digest);

}  // namespace backends
