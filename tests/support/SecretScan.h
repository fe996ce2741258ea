#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "platform/FormEncoding.h"

namespace testsupport {

// Looks for the secrets a run used (passwords, login tokens, receipts,
// purchase tokens, identity numbers, real names) wherever the run left text
// behind: the log lines of the client and of the local servers, and every
// file below the run's folders but the credential store, the one file meant
// to hold a password. A secret counts as found in its plain form and in the
// percent-encoded form of a request body. Owned by a test fixture; while it
// lives it keeps the engine's log lines (and passes them on). Main thread.
class SecretScan {
 public:
  SecretScan() : sink_(std::make_shared<Tee>()) { sink_->next = engine::Log::SetSink(sink_); }
  ~SecretScan() { engine::Log::SetSink(sink_->next); }
  SecretScan(const SecretScan&) = delete;
  SecretScan& operator=(const SecretScan&) = delete;

  void AddSecret(const std::string& secret) {
    if (!secret.empty()) secrets_.insert(secret);
  }
  void AddFolder(const std::filesystem::path& folder) { folders_.push_back(folder); }
  // A file allowed to hold secrets (the credential store); its ".damaged" copy too.
  void Allow(const std::filesystem::path& file) {
    allowed_.insert(file.lexically_normal());
    allowed_.insert(std::filesystem::path(file.string() + ".damaged").lexically_normal());
  }
  void AddLines(const std::vector<std::string>& lines) { lines_.insert(lines_.end(), lines.begin(), lines.end()); }

  // "<secret> in <file or log>" for each place a secret shows; empty when none.
  [[nodiscard]] std::vector<std::string> Findings() const {
    std::vector<std::string> findings;
    const auto look = [&](std::string_view text, const std::string& where) {
      for (const std::string& secret : secrets_) {
        const std::string encoded = platform::FormEncode({{"x", secret}}).substr(2);
        if (text.find(secret) != std::string_view::npos || text.find(encoded) != std::string_view::npos) {
          findings.push_back(secret + " in " + where);
        }
      }
    };
    {
      std::lock_guard lock(sink_->mutex);
      for (const std::string& line : sink_->lines) look(line, "the client's log: " + line);
    }
    for (const std::string& line : lines_) look(line, "a server's log: " + line);
    for (const auto& folder : folders_) {
      std::error_code error;
      for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
           !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (!entry->is_regular_file() || allowed_.contains(entry->path().lexically_normal())) continue;
        std::ifstream in(entry->path(), std::ios::binary);
        look(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
             entry->path().string());
      }
    }
    return findings;
  }
  [[nodiscard]] std::size_t SecretCount() const { return secrets_.size(); }

 private:
  struct Tee final : engine::LogSink {
    void Write(engine::LogLevel level, std::string_view message) override {
      {
        std::lock_guard lock(mutex);
        lines.emplace_back(message);
      }
      if (next) {
        next->Write(level, message);
      } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
      }
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    std::shared_ptr<engine::LogSink> next;
  };

  std::shared_ptr<Tee> sink_;
  std::set<std::string> secrets_;
  std::vector<std::filesystem::path> folders_;
  std::set<std::filesystem::path> allowed_;
  std::vector<std::string> lines_;
};

}  // namespace testsupport
