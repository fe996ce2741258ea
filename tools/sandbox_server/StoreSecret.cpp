/*
 * Supplies the store's signing secret and random hex text. LoadOrMakeStoreSecret has two paths: an
 * existing file is read, trimmed and checked for length, otherwise a new secret is drawn, written
 * to a newly created file and returned. Failures come back as a failed Result naming the file or
 * the cause, and a file that is too short is reported, not replaced.
 */
#include "StoreSecret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "PrivateFiles.h"
#include "StoreReceipt.h"
#include "platform/FileUtil.h"
#include "platform/SecureRandom.h"

namespace sandbox {

platform::Result<std::string> RandomHex(std::size_t count) {
  using R = platform::Result<std::string>;
  std::vector<uint8_t> bytes(count);
  if (auto drawn = platform::SecureRandomBytes(bytes); !drawn) return R::Fail(drawn.Error());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : bytes) {
    // The high half of the byte goes first, so 0xAF becomes "af" and the text is twice as long as
    // count.
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return R::Ok(std::move(text));
}

// 32 random bytes give 64 characters, so a generated secret passes the minimum length check when
// it is read back.
platform::Result<std::string> RandomStoreSecret() { return RandomHex(StoreReceipt::kMinSecretBytes); }

platform::Result<std::string> LoadOrMakeStoreSecret(const std::filesystem::path& file) {
  using R = platform::Result<std::string>;
  std::error_code error;
  // The error_code overload does not throw. If the check itself fails it answers false and control
  // goes on to the creation below.
  if (std::filesystem::exists(file, error)) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return R::Fail(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    std::string secret = text.str();
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
    // Measured after the line ends are stripped, so a trailing newline does not count towards the
    // minimum.
    if (secret.size() < StoreReceipt::kMinSecretBytes) {
      return R::Fail(file.string() + ": the store secret is shorter than " +
                     std::to_string(StoreReceipt::kMinSecretBytes) + " bytes");
    }
    return R::Ok(std::move(secret));
  }
  auto secret = RandomStoreSecret();
  if (!secret) return secret;
  // Missing folders are made 0700; folders that exist are left as they are
  // (they may be anyone's, /tmp say).
  if (auto made = platform::EnsureParentFolder(file, 0700); !made) return R::Fail(made.Error());
  // Owner-only from the moment it exists; never one made by someone else.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return R::Fail(file.string() + ": cannot be made: " + std::strerror(errno));
  // The newline is only in the file: loading strips it, so the secret returned now equals the one
  // read at the next start.
  const std::string line = secret.Value() + "\n";
  // A short write counts as failure. The close is a statement of its own so that it runs even
  // then, and its result counts because some write errors show up only there.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return R::Fail(file.string() + ": cannot be written");
  return secret;
}

}  // namespace sandbox
