/*
 * Works out an age from an identity number in stages: shape, check character, birth date, then
 * whole years. Each stage relies on the one before, as Digits does no checking and needs
 * characters already known to be digits.
 */
#include "RealNameCheck.h"

#include <chrono>

namespace sandbox {
namespace {

constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
// Indexed by the weighted sum modulo 11: remainder 0 calls for '1' and remainder 2 for 'X'.
constexpr char kCheckCharacters[] = "10X98765432";
constexpr std::size_t kNameMaxBytes = 64;

int Digits(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<int32_t> AgeFromIdentity(std::string_view name, std::string_view idNo, int64_t now) {
  if (name.empty() || name.size() > kNameMaxBytes || idNo.size() != 18) return std::nullopt;
  int sum = 0;
  for (std::size_t i = 0; i < 17; ++i) {
    if (idNo[i] < '0' || idNo[i] > '9') return std::nullopt;
    sum += (idNo[i] - '0') * kWeights[i];
  }
  const char check = idNo[17] == 'x' ? 'X' : idNo[17];
  if (check != kCheckCharacters[sum % 11]) return std::nullopt;

  using namespace std::chrono;
  const year_month_day birth {year(Digits(idNo.substr(6, 4))), month(static_cast<unsigned>(Digits(idNo.substr(10, 2)))),
                              day(static_cast<unsigned>(Digits(idNo.substr(12, 2))))};
  // Takes now as Unix seconds, so the day changes at midnight UTC.
  const year_month_day today {floor<days>(sys_seconds(seconds(now)))};
  if (!birth.ok() || birth > today) return std::nullopt;
  int age = static_cast<int>(today.year()) - static_cast<int>(birth.year());
  // The year difference counts a birthday still to come: born 20 May 2000, the holder is 17 on 19
  // May 2018 and 18 a day later.
  if (month_day(today.month(), today.day()) < month_day(birth.month(), birth.day())) --age;
  return age;
}

}  // namespace sandbox
