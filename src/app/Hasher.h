#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

#include "platform/Result.h"

// MD5 digests as 32 upper-case hexadecimal digits, the form the data manifest
// and the marker files use. Stateless; any thread.
class Hasher {
 public:
  // The stream's content from its current position to its end; a stream
  // that fails before its end gives an error.
  [[nodiscard]] static platform::Result<std::string> CalcHash(std::istream& stream);
  [[nodiscard]] static std::string CalcHash(std::span<const uint8_t> bytes);
  // The text's UTF-8 bytes.
  [[nodiscard]] static std::string CalcHash(std::string_view text);
  // Empty text for a missing file, which never equals a real digest.
  [[nodiscard]] static platform::Result<std::string> CalcFileHash(const std::string& filePath);
  // Exact comparison: letter case matters.
  [[nodiscard]] static bool CompareFileHash(std::string_view hash, const std::string& filePath);
  [[nodiscard]] static std::string ToHex(std::span<const uint8_t> bytes);
};
