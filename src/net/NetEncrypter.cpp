/*
 * Forwards body encryption and decryption to the platform's DES functions and builds a reusable
 * cipher from the configured key.
 */
#include "net/NetEncrypter.h"

#include "app/ClientConfig.h"

platform::Result<std::vector<uint8_t>> NetEncrypter::ToDESEncrypt(std::span<const uint8_t> input,
                                                                  std::string_view key) {
  return platform::DesEncrypt(input, key);
}

platform::Result<std::vector<uint8_t>> NetEncrypter::ToDESDecrypt(std::span<const uint8_t> input,
                                                                  std::string_view key) {
  return platform::DesDecrypt(input, key);
}

platform::Result<platform::DesCipher> NetEncrypter::BodyCipher(const ClientConfig& config) {
  auto cipher = platform::DesCipher::FromText(config.bodyKey);
  // The prefix names the setting at fault; NetManager::BodyCipher logs this text and returns null
  // to its caller.
  if (!cipher) {
    return platform::Result<platform::DesCipher>::Fail("bodyKey 不可用: " + cipher.Error());
  }
  return cipher;
}
