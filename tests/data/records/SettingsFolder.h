/*
 * Gives a test real store files on disk and keeps the process-wide GlobalData pointed at them.
 * GlobalData receives raw pointers while the folder object owns the stores, so each close first
 * uninstalls the pointers and then resets the owners.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "data/GlobalData.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"

// A private folder with a settings store and a credential store installed in
// GlobalData; Reopen closes both and opens them again from their files, as a
// restart of the client does.
class SettingsFolder {
 public:
  SettingsFolder() {
    // The process id separates test programs running at once; the counter separates folders within
    // one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("records-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(folder_);
    Reopen();
  }
  ~SettingsFolder() {
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    credentials_.reset();
    std::error_code ignored;
    // The error code overload reports a failed delete without throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
  }
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;

  void Reopen() {
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    credentials_.reset();
    auto settings = platform::SettingsStore::Open(folder_ / "settings.db");
    auto credentials = platform::CredentialStore::Open(folder_ / "credentials.json");
    // ASSERT_TRUE returns from Reopen alone. After a failed open both members are null and nothing
    // is installed, so Settings and Credentials must not be called.
    ASSERT_TRUE(settings) << settings.Error();
    ASSERT_TRUE(credentials) << credentials.Error();
    settings_ = std::move(settings).Value();
    credentials_ = std::move(credentials).Value();
    GlobalData::InstallStores(settings_.get(), credentials_.get());
  }

  [[nodiscard]] platform::SettingsStore& Settings() { return *settings_; }
  [[nodiscard]] platform::CredentialStore& Credentials() { return *credentials_; }
  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::CredentialStore> credentials_;
};
