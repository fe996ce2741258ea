/*
 * Builds form bodies by escaping names and values separately and joining them with bare "=" and
 * "&", so that those two characters act only as separators.
 */
#include "platform/FormEncoding.h"

namespace platform {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 0x7f: 0xC3 becomes %C3.
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded.push_back('%');
      encoded.push_back(kDigits[c >> 4]);
      encoded.push_back(kDigits[c & 0x0f]);
    }
  }
  return encoded;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // The body is empty only before the first field, since even an empty name and value add "=".
    if (!body.empty()) body.push_back('&');
    body += PercentEncode(name);
    body.push_back('=');
    body += PercentEncode(value);
  }
  return body;
}

}  // namespace platform
