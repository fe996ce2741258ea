/*
 * Formats an attribute value for a panel; the float division keeps the fraction, so 1250 reads
 * "12.5%", not "12%".
 */
#include "features/equipment/AttributeValueRules.h"

#include "app/TextFormat.h"

namespace AttributeValueRules {

std::string ValueText(int32_t attriId, int32_t value, const PercentIds& percent) {
  if (!percent.Contains(attriId)) return std::to_string(value);
  return TextFormat::ToText(static_cast<float>(value) / 100.0f) + "%";
}

}  // namespace AttributeValueRules
