#include "data/records/PendingPurchase.h"

#include <string>
#include <vector>

#include "app/Debuger.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"

std::optional<PendingPurchase> PendingPurchase::Parse(std::string_view orderText) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() + 1 < kFieldCount) {
    const std::size_t comma = orderText.find(',', start);
    if (comma == std::string_view::npos) break;
    fields.push_back(orderText.substr(start, comma - start));
    start = comma + 1;
  }
  fields.push_back(orderText.substr(start));
  if (fields.size() < kFieldCount) {
    Debuger::LogError("待确认订单记录字段不足，不发送也不删除：" + std::to_string(fields.size()) + " 个字段");
    return std::nullopt;
  }
  if (fields[1].empty() || fields[4].empty()) {
    Debuger::LogError(std::string("待确认订单记录缺少") + (fields[1].empty() ? "订单号" : "凭据") +
                      "，不发送也不删除");
    return std::nullopt;
  }
  return PendingPurchase{std::string(fields[1]), std::string(fields[3]), std::string(fields[4])};
}

std::optional<PendingPurchase> PendingPurchase::ReadStored() {
  const auto fileName = GlobalData::HVKiOSIAPBackFile();
  if (!fileName) return std::nullopt;
  const std::string text = LocalArchive::Read(*fileName);
  if (text.empty()) return std::nullopt;
  return Parse(text);
}

void PendingPurchase::Store(std::string_view orderText) {
  const auto fileName = GlobalData::HVKiOSIAPBackFile();
  if (!fileName) {
    Debuger::LogError("没有可用的账号文件名，待确认订单未保存");
    return;
  }
  LocalArchive::Write(*fileName, orderText);
}

void PendingPurchase::DeleteStored() {
  if (const auto fileName = GlobalData::HVKiOSIAPBackFile()) LocalArchive::DeleteFile(*fileName);
}

bool PendingPurchase::DeleteStoredIfOrder(std::string_view orderId) {
  const auto stored = ReadStored();
  if (!stored || stored->orderId != orderId) return false;
  DeleteStored();
  return true;
}
