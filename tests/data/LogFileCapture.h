/*
 * Points the logging facade at a fresh folder for the object's lifetime and reads the whole log
 * file again on each query, so a query sees what has reached the file by then. The facade's
 * settings are static, so captures should not overlap.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/Debuger.h"

// Turns logging on for one test and reads back what went to "Log.txt" in a
// private folder; restores the facade on destruction.
class LogFileCapture {
 public:
  LogFileCapture() {
    // The process id separates test programs running side by side, the counter separates captures
    // within one program.
    folder_ = std::filesystem::temp_directory_path() /
              ("appcore-log-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(folder_);
    previousEnabled_ = Debuger::EnableLog;
    Debuger::EnableLog = true;
    Debuger::SetLogFolder(folder_.string());
  }
  ~LogFileCapture() {
    Debuger::EnableLog = previousEnabled_;
    // The facade leaves the folder before it is deleted. The error_code form of remove_all keeps a
    // failed deletion from throwing out of the destructor.
    Debuger::SetLogFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  LogFileCapture(const LogFileCapture&) = delete;
  LogFileCapture& operator=(const LogFileCapture&) = delete;

  // A log file that was not created reads as empty text.
  [[nodiscard]] std::string Text() const {
    std::ifstream file(folder_ / Debuger::kFileName, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  [[nodiscard]] bool Contains(std::string_view needle) const { return Text().find(needle) != std::string::npos; }
  [[nodiscard]] std::size_t Count(std::string_view needle) const {
    const std::string text = Text();
    std::size_t count = 0;
    // The search resumes after the whole match, so matches do not overlap: "aa" occurs twice in
    // "aaaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
  }
  void Clear() const {
    std::error_code ignored;
    std::filesystem::remove(folder_ / Debuger::kFileName, ignored);
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path folder_;
  bool previousEnabled_ = false;
};
