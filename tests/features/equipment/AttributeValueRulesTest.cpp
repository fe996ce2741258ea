/*
 * Pins how an attribute value becomes text: ids in a percent set are divided by 100 and get a
 * percent sign, the others print as they are. The set is passed in by the caller, so the same id
 * can read differently from one panel to the next.
 */
#include "features/equipment/AttributeValueRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AttributeValueRules::kAttributeLinePercent;
using AttributeValueRules::ValueText;

struct ValueCase {
  int32_t id;
  int32_t value;
  const char* text;
};

TEST(AttributeValueRulesTest, TheAttributeLineReadsItsPercentIdsAsHundredthsOfAPercent) {
  // The value 350 on either side of a boundary shows the set's edges: 22 gives 350 / 100 = 3.5%
  // and 23 stays 350. Ids of zero, below zero or as high as 64 must fall through to the flat form.
  const ValueCase cases[] = {
      {22, 350, "3.5%"}, {23, 350, "350"},  {35, 350, "350"},  {44, 350, "3.5%"}, {45, 350, "350"},
      {9, 1250, "12.5%"}, {34, 1000, "10%"}, {36, 5, "0.05%"},  {37, 1, "0.01%"},  {40, -250, "-2.5%"},
      {41, 0, "0%"},      {43, 100, "1%"},   {8, 350, "350"},   {38, 350, "350"},  {39, 350, "350"},
      {42, 350, "350"},   {0, 7, "7"},       {-3, 7, "7"},      {64, 7, "7"},      {1, 123456789, "123456789"},
      // Single precision keeps seven digits: 1234567 / 100 reads as it is, 123456789 / 100 rounds.
      {10, 1234567, "12345.67%"}, {10, 123456789, "1234568%"},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(ValueText(c.id, c.value, kAttributeLinePercent), c.text) << "attribute " << c.id << " value " << c.value;
  }
}

TEST(AttributeValueRulesTest, APanelPassesItsOwnSet) {
  // Id 23 lies inside the range 9 to 34 and is a percentage here, unlike in the attribute line. Id
  // 44 is neither in the range nor among the extras.
  constexpr auto medal = AttributeValueRules::PercentIds::Range(9, 34, {}, {36, 37, 40, 41});
  EXPECT_EQ(ValueText(23, 150, medal), "1.5%");
  EXPECT_EQ(ValueText(44, 150, medal), "150");
  constexpr AttributeValueRules::PercentIds few{10, 11};
  EXPECT_EQ(ValueText(11, 150, few), "1.5%");
  EXPECT_EQ(ValueText(12, 150, few), "150");
}

}  // namespace
