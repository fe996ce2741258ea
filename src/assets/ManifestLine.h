#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of the data manifest "ZZZQLCBFILE": "key|MD5|size|preload", fields
// after the fourth ignored. The manifest comes from the resource server, so a
// line is only taken when it has four fields, a decimal 32-bit size and a key
// that stays inside the raw folder; any other line is logged with where it
// came from and skipped. Stateless; any thread.
struct ManifestLine {
  static constexpr const char* kManifestName = "ZZZQLCBFILE";
  static constexpr const char* kManifestHashName = "ZZZhash";

  // Every field as read, the first four included.
  std::vector<std::string> fields;
  std::string key;
  std::string hash;
  uint32_t size = 0;
  bool preload = false;

  // Nothing for an empty line (silently) or a bad one (logged with origin and
  // the 1-based line number).
  [[nodiscard]] static std::optional<ManifestLine> Parse(std::string_view line, std::string_view origin,
                                                         size_t lineNumber);
  // The fields joined by "|" again.
  [[nodiscard]] std::string Join() const;
};
