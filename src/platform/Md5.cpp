/*
 * Computes MD5 with nettle, either over a buffer in one update or over a file piece by piece; both
 * paths end in the same helper, which finishes the digest and writes it as hex.
 */
#include "platform/Md5.h"

#include <nettle/md5.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {
namespace {

std::string DigestHex(md5_ctx& context, bool upperCase) {
  std::array<std::uint8_t, MD5_DIGEST_SIZE> digest;
  md5_digest(&context, digest.size(), digest.data());
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  // The high half of each byte goes first: 0x3f gives "3f".
  for (std::uint8_t byte : digest) {
    hex.push_back(digits[byte >> 4]);
    hex.push_back(digits[byte & 0x0f]);
  }
  return hex;
}

}  // namespace

std::string Md5Hex(std::string_view data, bool upperCase) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
  return DigestHex(context, upperCase);
}

Result<std::string> Md5FileHex(const std::filesystem::path& path, bool upperCase) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    return Result<std::string>::Fail("cannot open " + path.string() + ": " + std::strerror(errno));
  }
  md5_ctx context;
  md5_init(&context);
  std::array<std::uint8_t, 64 * 1024> buffer;
  // fread returns 0 both at the end and on an error, so ferror decides afterwards; without that
  // check a partly read file would yield a digest that looks valid.
  while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
    md5_update(&context, count, buffer.data());
  }
  if (std::ferror(file.get())) {
    return Result<std::string>::Fail("cannot read " + path.string());
  }
  return Result<std::string>::Ok(DigestHex(context, upperCase));
}

}  // namespace platform
