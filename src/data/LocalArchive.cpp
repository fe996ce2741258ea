/*
 * Writes, reads and deletes small scrambled files under one root folder. The root is built anew
 * from the identifier on each call, so a changed identifier takes effect at once and files under
 * the former root are no longer found. Write scrambles a copy of the text before an atomic write;
 * Read loads the bytes and applies the same XOR, which undoes it.
 */
#include "data/LocalArchive.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/Debuger.h"
#include "app/Encrypter.h"
#include "app/PathHelper.h"
#include "platform/FileUtil.h"

namespace {

std::string& Identifier() {
  static std::string identifier = PathHelper::kApplicationIdentifier;
  return identifier;
}

void LogFailure(const std::string& what) { Debuger::LogException(std::runtime_error(what)); }

}  // namespace

void LocalArchive::SetApplicationIdentifier(std::string identifier) { Identifier() = std::move(identifier); }

std::string LocalArchive::UniqueApplicationPath() { return Identifier(); }

std::string LocalArchive::PersistentDataPathRoot() {
  return PathHelper::NormalizePath(PathHelper::GetPathFromPersistentPath(Identifier()));
}

std::string LocalArchive::GetPersistentDataPath(std::string_view relativePath) {
  return PersistentDataPathRoot() + std::string(relativePath);
}

void LocalArchive::CreatePersistentPath() {
  const std::string root = PersistentDataPathRoot();
  if (root.empty()) return;
  if (const auto status = platform::EnsureFolder(root); !status) LogFailure(status.Error());
}

bool LocalArchive::Write(std::string_view fileName, std::string_view text) {
  if (text.empty()) return true;
  // With an empty root the path would be the bare file name, resolved against the working
  // directory, so this stops before a path is built.
  if (PersistentDataPathRoot().empty()) {
    LogFailure("no persistent data folder: " + std::string(fileName) + " not written");
    return false;
  }
  const std::string path = GetPersistentDataPath(fileName);
  std::string bytes(text);
  Encrypter::EncodeXor(bytes, Encrypter::cbKeys());
  if (auto status = platform::EnsureParentFolder(path); !status) {
    LogFailure(status.Error());
    return false;
  }
  // Owner only: the pending purchase carries the store receipt.
  if (const auto status = platform::WriteFileAtomically(path, bytes, 0600); !status) {
    LogFailure(status.Error());
    return false;
  }
  return true;
}

std::string LocalArchive::Read(std::string_view fileName) {
  if (PersistentDataPathRoot().empty()) return {};
  const std::string path = GetPersistentDataPath(fileName);
  std::error_code error;
  // The overload with an error code does not throw for a missing file; the code is not looked at,
  // so a folder or a failed query also reads as empty text without a log entry.
  if (!std::filesystem::is_regular_file(path, error)) return {};
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    LogFailure(bytes.Error());
    return {};
  }
  Encrypter::EncodeXor(bytes.Value(), Encrypter::cbKeys());
  return std::string(bytes.Value().begin(), bytes.Value().end());
}

void LocalArchive::DeleteFile(std::string_view fileName) {
  if (PersistentDataPathRoot().empty()) return;
  const std::string path = GetPersistentDataPath(fileName);
  std::error_code error;
  if (std::filesystem::exists(path, error)) std::filesystem::remove(path, error);
  // A missing file leaves error clear, so deleting twice logs nothing; a failed query or removal
  // is logged.
  if (error) LogFailure("delete " + path + ": " + error.message());
}
