/*
 * Mask copies the text in one pass from left to right and leaves out the values of secret keys. A
 * quoted string followed by a colon counts as a JSON key, an unquoted run followed by "=" as a
 * form key. The skip helpers find only where a value ends and do not check syntax, so text cut off
 * in the middle is read to its end.
 */
#include "app/LogMask.h"

#include <array>
#include <cctype>

namespace LogMask {

namespace {

constexpr std::array<std::string_view, 10> kSecretKeys = {
    "pwd", "password", "confirmPwd", "token", "loginToken", "purchaseToken", "receipt", "idNo", "idCard", "realName",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for negative char values, which UTF-8 bytes can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The index just past the JSON string that starts at text[i] (a quote).
size_t SkipString(std::string_view text, size_t i) {
  ++i;
  while (i < text.size()) {
    if (text[i] == '\\') {
      // An escaped character is stepped over with its backslash, so \" does not end the string.
      // This can pass the end of the text, hence the return of text.size() below.
      i += 2;
    } else if (text[i] == '"') {
      return i + 1;
    } else {
      ++i;
    }
  }
  return text.size();
}

// The index just past the JSON value that starts at text[i].
size_t SkipValue(std::string_view text, size_t i) {
  if (i >= text.size()) return i;
  if (text[i] == '"') return SkipString(text, i);
  if (text[i] == '{' || text[i] == '[') {
    // Both bracket kinds share one depth count. Strings are skipped whole, so the brace inside
    // {"a":"}"} does not close the object.
    int depth = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') {
        i = SkipString(text, i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return i + 1;
      ++i;
    }
    return i;
  }
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i])) ++i;
  return i;
}

bool IsFormKeyChar(char c) {
  return !IsSpace(c) && c != '=' && c != '&' && c != '?' && c != '"' && c != '{' && c != '}' && c != '[' &&
         c != ']' && c != ',' && c != ':';
}

}  // namespace

bool IsSecretKey(std::string_view key, std::initializer_list<std::string_view> extraKeys) {
  for (std::string_view secret : kSecretKeys) {
    if (SameIgnoringCase(key, secret)) return true;
  }
  for (std::string_view secret : extraKeys) {
    if (SameIgnoringCase(key, secret)) return true;
  }
  return false;
}

std::string Mask(std::string_view text, std::initializer_list<std::string_view> extraKeys) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  bool atFieldStart = true;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const size_t end = SkipString(text, i);
      // The name without its quotes: for "pwd" at i = 0, end is 5 and the length 3. The test keeps
      // the unsigned length from wrapping when a lone quote ends the text.
      const std::string_view name = text.substr(i + 1, end > i + 1 ? end - i - 2 : 0);
      out.append(text.substr(i, end - i));
      i = end;
      size_t colon = i;
      while (colon < text.size() && IsSpace(text[colon])) ++colon;
      if (colon < text.size() && text[colon] == ':' && IsSecretKey(name, extraKeys)) {
        size_t value = colon + 1;
        while (value < text.size() && IsSpace(text[value])) ++value;
        out.append(text.substr(i, value - i));
        // A number, object or array also becomes an empty string.
        out += "\"\"";
        i = SkipValue(text, value);
      }
      atFieldStart = false;
      continue;
    }
    // Keys are tried only at a field start: in "mypwd=1" the whole "mypwd" is compared, and the
    // "pwd" inside it is not tried later.
    if (atFieldStart && IsFormKeyChar(c)) {
      size_t end = i;
      while (end < text.size() && IsFormKeyChar(text[end])) ++end;
      if (end < text.size() && text[end] == '=' && IsSecretKey(text.substr(i, end - i), extraKeys)) {
        out.append(text.substr(i, end + 1 - i));
        // The "&" is left for the next round, which copies it and opens a new field.
        i = end + 1;
        while (i < text.size() && text[i] != '&' && !IsSpace(text[i])) ++i;
        atFieldStart = false;
        continue;
      }
    }
    out += c;
    atFieldStart = c == '&' || c == '?' || IsSpace(c) || c == '{' || c == ',';
    ++i;
  }
  return out;
}

}  // namespace LogMask
