#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where the data files come from: the resource server's base URL for this app
// version, and the switch between the server's scrambled tables and plain CSV
// files on a desktop. Set at start-up and by the loading window; main thread.
class QLDataHost {
 public:
  enum class Source : int32_t { FromServer = 0, LocalCSV = 1 };

  static inline std::string Url;
  static inline Source source = Source::FromServer;

  // Stores the URL without one trailing "/" and logs it.
  static void SetUrl(std::string_view url);
};
