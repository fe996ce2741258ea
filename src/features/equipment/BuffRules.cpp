/*
 * Builds the title and value pairs for a buff's attribute and remaining duration, choosing the
 * wording from table rows and the server record without touching a control.
 */
#include "features/equipment/BuffRules.h"

#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/BuffSvrData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"

namespace BuffRules {

Line AttributeLine(const BuffCsvData& buff) {
  const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff.Type));
  if (!attribute) return {};
  return {attribute->Name + "：", AttributeValueRules::ValueText(buff.Type, buff.lowerlimit, kBuffPercent)};
}

Line DurationLine(const BuffSvrData& buff) {
  // Zero and negative counts fall through to the end time.
  if (buff.Times > 0) return {"剩余怪物数量：", std::to_string(buff.Times)};
  return {"结束时间：", DataHelper::TransDateTimeToEmailTime(buff.Expire, true)};
}

}  // namespace BuffRules
