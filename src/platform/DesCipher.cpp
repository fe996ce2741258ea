#include "platform/DesCipher.h"

#include <nettle/des.h>

#include <algorithm>
#include <cassert>

namespace platform {
namespace {

des_ctx MakeContext(const std::array<std::uint8_t, DesCipher::kKeySize>& key) {
  des_ctx context;
  [[maybe_unused]] int good = des_set_key(&context, key.data());
  assert(good == 1 && "weak keys are refused when the cipher is made");
  return context;
}

}  // namespace

Result<DesCipher> DesCipher::FromKey(std::span<const std::uint8_t> key) {
  if (key.size() != kKeySize) {
    return Result<DesCipher>::Fail("a DES key must be 8 bytes, got " + std::to_string(key.size()));
  }
  std::array<std::uint8_t, kKeySize> bytes;
  std::copy(key.begin(), key.end(), bytes.begin());
  des_ctx context;
  if (des_set_key(&context, bytes.data()) != 1) {
    return Result<DesCipher>::Fail("the DES key is a weak key");
  }
  return Result<DesCipher>::Ok(DesCipher(bytes));
}

Result<DesCipher> DesCipher::FromText(std::string_view keyText) {
  auto bytes = reinterpret_cast<const std::uint8_t*>(keyText.data());
  return FromKey({bytes, keyText.size()});
}

std::vector<std::uint8_t> DesCipher::Encrypt(std::span<const std::uint8_t> plain) const {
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
  const std::uint8_t padding = buffer.back();
  const bool paddingValid = padding >= 1 && padding <= kBlockSize &&
                            std::all_of(buffer.end() - padding, buffer.end(),
                                        [padding](std::uint8_t b) { return b == padding; });
  if (!paddingValid) {
    return R::Fail("DES cipher text has invalid padding");
  }
  buffer.erase(buffer.end() - padding, buffer.end());
  return R::Ok(std::move(buffer));
}

void DesCipher::EncryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
  assert(in.size() % kBlockSize == 0 && out.size() == in.size());
  des_ctx context = MakeContext(key_);
  des_encrypt(&context, in.size(), out.data(), in.data());
}

void DesCipher::DecryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const {
  assert(in.size() % kBlockSize == 0 && out.size() == in.size());
  des_ctx context = MakeContext(key_);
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
