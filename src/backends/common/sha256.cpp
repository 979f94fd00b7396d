/*
 * Computes SHA-256 piece by piece with the system's library: CNG on Windows, nettle elsewhere. The
 * constructor prepares a hash, Update may feed it in several calls, and Digest finishes it. Use
 * one object per digest: CNG's handle is spent once finished, whereas nettle's context starts
 * afresh.
 */
#include "backends/common/sha256.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>
#else
#include <nettle/sha2.h>
#endif

#include <stdexcept>

namespace backends {

#ifdef _WIN32
struct Sha256::State {
  BCRYPT_HASH_HANDLE hash = nullptr;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  // The provider is opened once and shared by every hash. If opening throws, the static stays
  // uninitialised and the next constructor tries again.
  static const BCRYPT_ALG_HANDLE algorithm = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
      throw std::runtime_error("Windows offers no SHA-256 (bcrypt)");
    }
    return opened;
  }();
  // Given no buffer, CNG allocates the hash object's memory itself.
  if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0))) {
    throw std::runtime_error("Windows offers no SHA-256 (bcrypt)");
  }
}
Sha256::~Sha256() {
  if (state_->hash) BCryptDestroyHash(state_->hash);
}
void Sha256::Update(std::span<const uint8_t> bytes) {
  BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes.data()), static_cast<ULONG>(bytes.size()),
                 0);
}
std::array<uint8_t, 32> Sha256::Digest() {
  std::array<uint8_t, 32> digest{};
  BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
  return digest;
}
#else
struct Sha256::State {
  sha256_ctx context;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  sha256_init(&state_->context);
}
// Defined here, where State is complete, as unique_ptr needs to delete it.
Sha256::~Sha256() = default;
void Sha256::Update(std::span<const uint8_t> bytes) {
  sha256_update(&state_->context, bytes.size(), bytes.data());
}
std::array<uint8_t, 32> Sha256::Digest() {
  std::array<uint8_t, 32> digest{};
  sha256_digest(&state_->context, digest.size(), digest.data());
  return digest;
}
#endif

}  // namespace backends
