#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/ClientConfig.h"
#include "app/Encrypter.h"
#include "app/PathHelper.h"
#include "data/LocalArchive.h"

namespace testsupport {

// A private writable data folder for the local archive, with a table key
// to scramble its files, for one test; everything is put back and removed
// on destruction. The archive's own folder is Root().
class ArchiveFolder {
 public:
  static constexpr const char* kIdentifier = "com.example.idle";

  explicit ArchiveFolder(const std::string& name) {
    folder_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    PathHelper::SetPersistentFolderSource([path = folder_.string()] { return path; });
    LocalArchive::SetApplicationIdentifier(kIdentifier);
    ClientConfig config;
    config.tableKey = "K3y-For-Tests!16";
    Encrypter::Configure(config);
  }
  ~ArchiveFolder() {
    Encrypter::Configure(ClientConfig{});
    LocalArchive::SetApplicationIdentifier(PathHelper::kApplicationIdentifier);
    PathHelper::SetPersistentFolderSource(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ArchiveFolder(const ArchiveFolder&) = delete;
  ArchiveFolder& operator=(const ArchiveFolder&) = delete;

  [[nodiscard]] std::filesystem::path Root() const { return folder_ / kIdentifier; }
  // Removes every file the archive holds.
  void Empty() const {
    std::error_code ignored;
    std::filesystem::remove_all(Root(), ignored);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace testsupport
