#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ClientConfig;

// The client's ciphers and their keys. The keys are configuration, set once at
// start-up by Configure before anything reads them, and never logged.
// EncodeXor is the scrambler of the table files and the local save; the
// game-server body cipher lives here too.
class Encrypter {
 public:
  static void Configure(const ClientConfig& config);

  // The 16-character key of the table files and the local save.
  [[nodiscard]] static const std::string& cbKeys();

  // XORs the buffer in place with a key stream of n + 1 bytes for an n-byte
  // key: k[0], k[1], ..., k[n-1], k[0], then again from k[0]. The stored files
  // were written that way; a plain n-byte cycle garbles them from byte n + 1
  // on. Its own inverse. An empty buffer or key leaves the buffer unchanged.
  static void EncodeXor(std::span<uint8_t> buffer, std::string_view key);
  static void EncodeXor(std::string& buffer, std::string_view key);

 private:
  static std::string& TableKey();
};
