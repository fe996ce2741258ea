#pragma once

#include <string>
#include <string_view>

// Joins folder paths and URLs with exactly one "/" at the seam. Stateless.
class UrlUtil {
 public:
  // url1, a "/" unless url1 already ends in one, then url2 without one leading
  // "/" (only one: "//x" keeps one of its slashes).
  [[nodiscard]] static std::string Combine(std::string_view url1, std::string_view url2);
};
