#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "app/Debuger.h"
#include "engine/Log.h"
#include "platform/PlatformLog.h"

// What the fuzz targets share: quiet logs, a scratch folder of the process,
// the sample tables, a reader that takes the input apart, and the check that
// stops the run when a property does not hold. Each target is one process on
// one thread.
namespace fuzz {

// Stops the run like a crash, so libFuzzer keeps the input: a property of the
// reader does not hold.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

void QuietLibraryLogs();

// Log lines cost more than the readers under test and tell the fuzzer nothing.
inline void QuietLogs() {
  QuietLibraryLogs();
  class NullSink final : public engine::LogSink {
   public:
    void Write(engine::LogLevel, std::string_view) override {}
  };
  engine::Log::SetSink(std::make_shared<NullSink>());
  platform::SetLogHandler([](platform::LogLevel, std::string_view) {});
  Debuger::EnableLog = false;
}

// A folder of this process below the temporary folder, made on first use and
// left for the system to clear (libFuzzer ends a run by exiting).
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("client-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Which server record sits under which key, by identity: what changed nothing
// stored, replaced or removed nothing. Table rows are left out (only the data
// files fill them).
using StoreFingerprint = std::set<std::tuple<std::type_index, std::string, const void*>>;
[[nodiscard]] StoreFingerprint TakeStoreFingerprint();

// The readable sample tables of the repository, by table name.
std::vector<std::pair<std::string, std::vector<std::string>>> SampleTables();
// Puts every sample table into the store.
void LoadSampleTables();

// Takes an input apart front to back; past the end everything reads as zero
// or empty, so any input is a valid one.
class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : bytes_(data, size) {}

  [[nodiscard]] bool Empty() const { return bytes_.empty(); }
  uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const uint8_t byte = bytes_.front();
    bytes_ = bytes_.subspan(1);
    return byte;
  }
  uint32_t Word() {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word = (word << 8) | Byte();
    return word;
  }
  // Up to the next line break (dropped), or the rest.
  std::string Line() {
    std::size_t end = 0;
    while (end < bytes_.size() && bytes_[end] != '\n') ++end;
    std::string line(reinterpret_cast<const char*>(bytes_.data()), end);
    bytes_ = bytes_.subspan(end < bytes_.size() ? end + 1 : end);
    return line;
  }
  std::span<const uint8_t> Take(std::size_t count) {
    const auto taken = bytes_.first(std::min(count, bytes_.size()));
    bytes_ = bytes_.subspan(taken.size());
    return taken;
  }
  std::span<const uint8_t> Rest() { return Take(bytes_.size()); }
  std::string RestText() {
    const auto rest = Rest();
    return {reinterpret_cast<const char*>(rest.data()), rest.size()};
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace fuzz
