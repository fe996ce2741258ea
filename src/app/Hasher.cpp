/*
 * Digests are made from memory, a stream or a file through the platform MD5 helpers, and the
 * comparison builds on the file digest.
 */
#include "app/Hasher.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/Md5.h"

platform::Result<std::string> Hasher::CalcHash(std::istream& stream) {
  // Stream buffer iterators read raw bytes, so whitespace is kept; the whole remaining content is
  // held in memory.
  const std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) return platform::Result<std::string>::Fail("cannot read the stream to its end");
  return platform::Result<std::string>::Ok(platform::Md5Hex(content, true));
}

std::string Hasher::CalcHash(std::span<const uint8_t> bytes) {
  return platform::Md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true);
}

std::string Hasher::CalcHash(std::string_view text) { return platform::Md5Hex(text, true); }

platform::Result<std::string> Hasher::CalcFileHash(const std::string& filePath) {
  std::error_code error;
  // A missing file is a success with empty text, so callers must test the value as well as IsOk.
  if (!std::filesystem::exists(filePath, error)) return platform::Result<std::string>::Ok({});
  return platform::Md5FileHex(filePath, true);
}

bool Hasher::CompareFileHash(std::string_view hash, const std::string& filePath) {
  auto digest = CalcFileHash(filePath);
  return digest.IsOk() && digest.Value() == hash;
}

// High four bits first: 0x3F gives "3F".
std::string Hasher::ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}
