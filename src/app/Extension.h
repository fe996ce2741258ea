#pragma once

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Conveniences around finished web requests, dictionaries and case changes.
// Stateless; any thread.
class Extension {
 public:
  // A finished request failed when its error text is present and not empty.
  [[nodiscard]] static bool HasError(const std::optional<std::string>& errorText) {
    return errorText.has_value() && !errorText->empty();
  }
  [[nodiscard]] static bool HasError(std::string_view errorText) { return !errorText.empty(); }
  // Any request type that reports its error text through Error().
  template <typename Request>
    requires requires(const Request& r) { r.Error(); }
  [[nodiscard]] static bool HasError(const Request& request) {
    return HasError(request.Error());
  }

  // The value and the key of the first entry in the map's own order. An
  // empty map is a programming error (callers test the count first).
  template <typename Map>
  [[nodiscard]] static const auto& FirstValue(const Map& map) {
    if (std::begin(map) == std::end(map)) throw std::out_of_range("Extension::FirstValue of an empty map");
    return std::begin(map)->second;
  }
  template <typename Map>
  [[nodiscard]] static const auto& FirstKey(const Map& map) {
    if (std::begin(map) == std::end(map)) throw std::out_of_range("Extension::FirstKey of an empty map");
    return std::begin(map)->first;
  }

  // A copy of src whose UTF-16 units index to index + count - 1 are turned to
  // upper (lower) case; the range is clipped to the text. Letters outside
  // ASCII keep their case.
  [[nodiscard]] static std::string ToUpper(std::string_view src, int index, int count);
  [[nodiscard]] static std::string ToLower(std::string_view src, int index, int count);
};
