#pragma once

#include <string>
#include <string_view>

// Text rules of the game count UTF-16 units (name lengths, the ideograph test,
// the "\u" dump), while the client keeps texts in UTF-8. These two conversions
// bridge that; a malformed UTF-8 sequence becomes U+FFFD, and a lone
// surrogate unit becomes U+FFFD on the way back.
namespace Utf16 {

[[nodiscard]] std::u16string FromUtf8(std::string_view text);
[[nodiscard]] std::string ToUtf8(std::u16string_view text);

}  // namespace Utf16
