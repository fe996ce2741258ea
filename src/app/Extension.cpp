/*
 * Changes ASCII case over a range counted in UTF-16 units. Both public methods go through
 * ChangeCase, which converts, edits and converts back.
 */
#include "app/Extension.h"

#include <algorithm>

#include "app/Utf16.h"

namespace {

std::string ChangeCase(std::string_view src, int index, int count, bool upper) {
  std::u16string units = Utf16::FromUtf8(src);
  const long size = static_cast<long>(units.size());
  const long begin = std::clamp<long>(index, 0, size);
  // With begin as the lower bound, a negative count gives an empty range; index -2 with count 5
  // covers units 0 to 2.
  const long end = std::clamp<long>(static_cast<long>(index) + std::max(count, 0), begin, size);
  for (long i = begin; i < end; ++i) {
    char16_t& unit = units[static_cast<size_t>(i)];
    if (upper && unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    if (!upper && unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return Utf16::ToUtf8(units);
}

}  // namespace

std::string Extension::ToUpper(std::string_view src, int index, int count) {
  return ChangeCase(src, index, count, true);
}

std::string Extension::ToLower(std::string_view src, int index, int count) {
  return ChangeCase(src, index, count, false);
}
