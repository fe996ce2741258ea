#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/DesCipher.h"
#include "platform/Result.h"

class ClientConfig;

// The game-server body cipher: DES in ECB mode with PKCS#7 padding, keyed by
// the 8-character body key of the configuration (the server holds the same
// key). The other half of the client's ciphers, the table scrambler, is
// Encrypter's. Stateless; any thread. Errors never quote the key.
class NetEncrypter {
 public:
  // Fails when the key's UTF-8 form is not 8 bytes (or is a DES weak key):
  // the caller must not send the body then, never send it in clear.
  [[nodiscard]] static platform::Result<std::vector<uint8_t>> ToDESEncrypt(std::span<const uint8_t> input,
                                                                           std::string_view key);
  // Fails on a bad key, a length that is not a positive multiple of 8, or bad
  // padding.
  [[nodiscard]] static platform::Result<std::vector<uint8_t>> ToDESDecrypt(std::span<const uint8_t> input,
                                                                           std::string_view key);

  // The cipher of the configured body key ("bodyKey").
  [[nodiscard]] static platform::Result<platform::DesCipher> BodyCipher(const ClientConfig& config);
};
