/*
 * Decides by table lookup whether punctuation allows a line break between two characters. Both
 * tables are short and searched linearly, and a character in neither puts no limit on breaking.
 */
#include "engine/ui/LineBreakRules.h"

#include <algorithm>
#include <array>

namespace engine::ui::LineBreakRules {
namespace {

constexpr std::array<char32_t, 35> kClosing{
    U'。', U'，', U'、', U'；', U'：', U'？', U'！', U'）', U'」', U'』', U'】', U'》', U'〉',
    U'〕', U'〗', U'］', U'｝', U'”', U'’', U'…', U'‥', U'·', U'・', U'．', U'～', U'％',
    U',', U'.', U';', U':', U'?', U'!', U')', U']', U'}'};
constexpr std::array<char32_t, 15> kOpening{U'（', U'「', U'『', U'【', U'《', U'〈', U'〔', U'〖',
                                            U'［', U'｛', U'“', U'‘', U'(', U'[', U'{'};

template <size_t N>
bool Holds(const std::array<char32_t, N>& set, char32_t c) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

}  // namespace

bool IsClosingPunctuation(char32_t c) { return Holds(kClosing, c); }

bool IsOpeningPunctuation(char32_t c) { return Holds(kOpening, c); }

// Both sides must agree: no break falls before '。' or after '（', while two plain characters may be
// parted.
bool MayBreakBetween(char32_t before, char32_t after) {
  return !IsClosingPunctuation(after) && !IsOpeningPunctuation(before);
}

}  // namespace engine::ui::LineBreakRules
