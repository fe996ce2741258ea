/*
 * Encrypts and decrypts whole messages with DES through nettle. A key is checked and expanded once
 * into a schedule, which the block functions copy back into a local nettle context on each call.
 * The padded operations handle lengths and padding around those block functions, and the free
 * functions at the end build a cipher for a single call.
 */
#include "platform/DesCipher.h"

#include <nettle/des.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace platform {
namespace {

// The memcpy calls below copy sizeof context bytes in both directions, so a larger context would
// overrun the array.
static_assert(sizeof(des_ctx) == sizeof(std::array<std::uint32_t, 32>), "the kept schedule is nettle's des_ctx");

// Whether the last byte names a padding of 1 to 8 equal bytes.
bool PaddingValid(std::span<const std::uint8_t> plain) {
  // Needs at least one byte; both callers have refused empty input by now. The range test comes
  // first so that the step back from the end covers at most one block.
  const std::uint8_t padding = plain.back();
  return padding >= 1 && padding <= DesCipher::kBlockSize &&
         std::all_of(plain.end() - padding, plain.end(), [padding](std::uint8_t b) { return b == padding; });
}

}  // namespace

Result<DesCipher> DesCipher::FromKey(std::span<const std::uint8_t> key) {
  if (key.size() != kKeySize) {
    return Result<DesCipher>::Fail("a DES key must be 8 bytes, got " + std::to_string(key.size()));
  }
  std::array<std::uint8_t, kKeySize> bytes;
  std::copy(key.begin(), key.end(), bytes.begin());
  des_ctx context;
  // nettle reads 8 bytes without being told a length, hence the size check above; it returns 0 for
  // a weak key.
  if (des_set_key(&context, bytes.data()) != 1) {
    return Result<DesCipher>::Fail("the DES key is a weak key");
  }
  Schedule schedule;
  std::memcpy(schedule.data(), &context, sizeof context);
  return Result<DesCipher>::Ok(DesCipher(schedule));
}

Result<DesCipher> DesCipher::FromText(std::string_view keyText) {
  auto bytes = reinterpret_cast<const std::uint8_t*>(keyText.data());
  return FromKey({bytes, keyText.size()});
}

std::vector<std::uint8_t> DesCipher::Encrypt(std::span<const std::uint8_t> plain) const {
  // Ranges from 1 to 8: 13 bytes get 3 bytes of value 3, making 16; 16 bytes get 8 of value 8,
  // making 24.
  const std::size_t padding = kBlockSize - plain.size() % kBlockSize;
  std::vector<std::uint8_t> buffer(plain.begin(), plain.end());
  buffer.insert(buffer.end(), padding, static_cast<std::uint8_t>(padding));
  EncryptBlocks(buffer, buffer);
  return buffer;
}

Result<std::vector<std::uint8_t>> DesCipher::Decrypt(std::span<const std::uint8_t> cipher) const {
  using R = Result<std::vector<std::uint8_t>>;
  if (cipher.empty() || cipher.size() % kBlockSize != 0) {
    return R::Fail("DES cipher text length " + std::to_string(cipher.size()) + " is not a positive multiple of 8");
  }
  std::vector<std::uint8_t> buffer(cipher.size());
  DecryptBlocks(cipher, buffer);
  if (!PaddingValid(buffer)) {
    return R::Fail("DES cipher text has invalid padding");
  }
  // The last byte is the count to cut: 16 bytes ending in 03 03 03 become 13, and a buffer that is
  // all padding becomes empty.
  buffer.resize(buffer.size() - buffer.back());
  return R::Ok(std::move(buffer));
}

Status DesCipher::DecryptInPlace(std::vector<std::uint8_t>& buffer) const {
  if (buffer.empty() || buffer.size() % kBlockSize != 0) {
    return Status::Fail("DES cipher text length " + std::to_string(buffer.size()) +
                        " is not a positive multiple of 8");
  }
  // A length failure leaves the buffer as it was; a padding failure does not, since the cipher
  // text is overwritten here.
  DecryptBlocks(buffer, buffer);
  if (!PaddingValid(buffer)) return Status::Fail("DES cipher text has invalid padding");
  buffer.resize(buffer.size() - buffer.back());
  return Status::Ok();
}

void DesCipher::EncryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
  assert(in.size() % kBlockSize == 0 && out.size() == in.size());
  // Working on a local copy means schedule_ is only read, so threads can share one cipher.
  des_ctx context;
  std::memcpy(&context, schedule_.data(), sizeof context);
  des_encrypt(&context, in.size(), out.data(), in.data());
}

void DesCipher::DecryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
  assert(in.size() % kBlockSize == 0 && out.size() == in.size());
  des_ctx context;
  std::memcpy(&context, schedule_.data(), sizeof context);
  des_decrypt(&context, in.size(), out.data(), in.data());
}

Result<std::vector<std::uint8_t>> DesEncrypt(std::span<const std::uint8_t> plain, std::string_view keyText) {
  auto cipher = DesCipher::FromText(keyText);
  if (!cipher) {
    return Result<std::vector<std::uint8_t>>::Fail(cipher.Error());
  }
  return Result<std::vector<std::uint8_t>>::Ok(cipher.Value().Encrypt(plain));
}

Result<std::vector<std::uint8_t>> DesDecrypt(std::span<const std::uint8_t> cipher, std::string_view keyText) {
  auto des = DesCipher::FromText(keyText);
  if (!des) {
    return Result<std::vector<std::uint8_t>>::Fail(des.Error());
  }
  return des.Value().Decrypt(cipher);
}

}  // namespace platform
