#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// MD5 digests as 32 hexadecimal digits, of bytes in memory or of a file's bytes
// (read in pieces, so a large file costs no memory). Any thread.
std::string Md5Hex(std::string_view data, bool upperCase = false);
Result<std::string> Md5FileHex(const std::filesystem::path& path, bool upperCase = false);

}  // namespace platform
