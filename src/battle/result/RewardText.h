#pragma once

#include <string>
#include <vector>

// Reward strings as the result window receives them from the server's end
// replies: groups of "id|count" or "id|level|quality" joined by ";". Main
// thread.
namespace RewardText {

// The entries of the string, each with at least an id and a second value;
// empty for an empty string or "0". A string that does not parse is logged
// with where it came from and gives no entries; a short entry is skipped.
[[nodiscard]] std::vector<std::vector<int32_t>> Parse(const std::string& reward, const char* where);

}  // namespace RewardText
