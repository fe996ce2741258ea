#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Single DES in ECB mode with PKCS#7 padding, the cipher of the game server's message
// bodies. A cipher exists only for a usable key, so encrypting cannot fail and never
// hands back the plain bytes in place of cipher text. Immutable once made: any thread.
class DesCipher {
 public:
  static constexpr std::size_t kBlockSize = 8;
  static constexpr std::size_t kKeySize = 8;

  // The key's 8 bytes; only 56 bits count (the low bit of each byte is parity). DES
  // weak keys are refused.
  static Result<DesCipher> FromKey(std::span<const std::uint8_t> key);
  // The key as configured: its UTF-8 bytes must be exactly 8.
  static Result<DesCipher> FromText(std::string_view keyText);

  // Output length: the input length rounded up to the next multiple of 8, with a
  // whole padding block when the input already is a multiple (empty input included).
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
  // Fails on a length that is not a positive multiple of 8 or on bad padding.
  Result<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher) const;
  // The same in place: the buffer ends up holding the plain bytes (the
  // padding cut off); on failure its contents are unspecified.
  Status DecryptInPlace(std::vector<std::uint8_t>& buffer) const;

  // Raw ECB blocks without padding; the length must be a multiple of 8, and out must be
  // as long as in (in place is allowed).
  void EncryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;
  void DecryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;

 private:
  // Nettle's key schedule (struct des_ctx: 32 words), made once with the cipher and
  // kept here as plain words so that nettle's headers stay out of this one.
  using Schedule = std::array<std::uint32_t, 32>;

  explicit DesCipher(const Schedule& schedule) : schedule_(schedule) {}

  Schedule schedule_;
};

// One-shot forms for callers holding the key as text.
Result<std::vector<std::uint8_t>> DesEncrypt(std::span<const std::uint8_t> plain, std::string_view keyText);
Result<std::vector<std::uint8_t>> DesDecrypt(std::span<const std::uint8_t> cipher, std::string_view keyText);

}  // namespace platform
