#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/DateTime.h"

// The client's text rules: the short number forms with "万" and "亿", the
// ideograph and name-length tests, the local-file URL form, the version window
// of the account server and the guest credentials. Stateless; any thread,
// except the guest operations, which read the server clock (main thread).
class StringUtil {
 public:
  // Below 10000 the plain digits; then whole ten-thousands and "万"; from one
  // hundred million whole hundred-millions and "亿" (123456 gives "12万").
  [[nodiscard]] static std::string ChangeNumSimStyle(int32_t num);
  [[nodiscard]] static std::string ChangeNumSimStyle(int64_t num);
  // The full form: "1.2345万", "1亿2345万6789", "1亿5". Below one hundred
  // million the fraction of ten-thousands goes through single precision, so
  // 99999999 reads "10000万", as players have always seen it.
  [[nodiscard]] static std::string ChangeNumAllStyle(int32_t num);

  // A path as a local-file URL; "jar:file://" URLs (any case) are kept.
  [[nodiscard]] static std::string WrapProtocol(std::string_view url);

  // True when the app's version lies outside [minVer, maxVer]: the player
  // must update. Versions compare as their digits with the dots removed
  // (1.2.10 reads 1210, 1.3 reads 13). A text that is not a number after the
  // dots are removed is logged and counts as no match (false), so a bad
  // server reply never stops start-up.
  [[nodiscard]] static bool IsClientInVersion(std::string_view maxVer, std::string_view minVer);
  [[nodiscard]] static bool IsClientInVersion(std::string_view maxVer, std::string_view minVer,
                                              std::string_view appVer);
  // Where the two-argument form reads the app's version from; by default the
  // configured ClientVer, the version the platform bridge reports.
  static void SetAppVersionSource(std::function<std::string()> source);

  // One UTF-16 unit; only the basic-plane ideograph blocks can match.
  [[nodiscard]] static bool IsChineseChar(char16_t ch);
  // At most six UTF-16 units, each an ideograph; the empty text passes.
  [[nodiscard]] static bool IsChineseName(std::string_view input);
  // Weighted length: 1 per ASCII letter or digit, 2 per ideograph
  // U+4E00..U+9FBA, 0 for anything else. True means the length is NOT
  // acceptable (below 6 or above 12); an empty name gives false.
  [[nodiscard]] static bool CheckNameLength(std::string_view name);

  // The source of guest characters: an index from 0 to bound - 1.
  using IndexPicker = std::function<int(int bound)>;
  // "A", the year modulo 100, two-digit month and day of the server clock,
  // then five guest characters from the engine's random source.
  [[nodiscard]] static std::string CreateGuestAccount();
  [[nodiscard]] static std::string CreateGuestAccount(DateTime now, const IndexPicker& pick);
  // "A" and nine guest characters, drawn from the operating system's secure
  // random source: the password is a credential. Throws std::runtime_error
  // when the system has no such source rather than make a guessable one.
  [[nodiscard]] static std::string CreateGuestPassword();
  [[nodiscard]] static std::string CreateGuestPassword(const IndexPicker& pick);
  static void SetGuestAccountPicker(IndexPicker pick);
  static void SetGuestPasswordPicker(IndexPicker pick);
  static void SetGuestDateSource(std::function<DateTime()> source);

  // False for an empty text or one that is "0" once trimmed of blanks.
  [[nodiscard]] static bool CheckString(std::string_view effect);
  // "\u" and the lower-case hex of each UTF-16 unit: "A中" gives "\u41\u4e2d".
  [[nodiscard]] static std::string GetStringUTF8(std::string_view name);
  // The name with every "(Clone)" removed.
  [[nodiscard]] static std::string RemoveClone(std::string_view name);

  static constexpr std::string_view kGuestAlphabet = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm0123456789";
};
