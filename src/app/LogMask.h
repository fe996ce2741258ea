#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Takes secrets out of request and reply texts before they are logged. The
// values of passwords, login tokens, purchase receipts, ID-card numbers and
// real names are left out; the field names stay, so the line still shows
// what was sent. Handles form bodies and query strings ("a=1&pwd=2" becomes
// "a=1&pwd=") and JSON ("token":"abc" becomes "token":""), even when the
// two are mixed in one line. Keys compare without letter case. Any thread.
namespace LogMask {

// pwd, password, confirmPwd, token, loginToken, purchaseToken, receipt, idNo,
// idCard, realName.
[[nodiscard]] bool IsSecretKey(std::string_view key, std::initializer_list<std::string_view> extraKeys = {});

// extraKeys adds names that are secret in one request only, as "name" in the
// real-name request.
[[nodiscard]] std::string Mask(std::string_view text, std::initializer_list<std::string_view> extraKeys = {});

}  // namespace LogMask
