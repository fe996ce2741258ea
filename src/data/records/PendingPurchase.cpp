/*
 * Keeps unconfirmed purchases as lines of a per-account text file and turns those lines back into
 * purchases. Parsing, building a record and matching by order id all split through Fields, so they
 * agree on where each part begins. Keep and RemoveOrder read the whole file, change the list in
 * memory and write it back, which carries along lines that do not parse.
 */
#include "data/records/PendingPurchase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"

namespace {

constexpr char kRecordBreak = '\n';

// The parts of an order text: split at ",", empty parts dropped before they
// are counted, at most kFieldCount; the last part runs from its first
// character to the end of the text, so it keeps any further commas.
std::vector<std::string_view> Fields(std::string_view text) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < PendingPurchase::kFieldCount) {
    start = text.find_first_not_of(',', start);
    if (start == std::string_view::npos) break;
    const std::size_t comma = text.find(',', start);
    // Once four parts are taken the rest is taken whole: "a,b,c,d,e,f" gives a, b, c, d and "e,f".
    if (comma == std::string_view::npos || fields.size() + 1 == PendingPurchase::kFieldCount) {
      fields.push_back(text.substr(start));
      break;
    }
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return fields;
}

// The file's records, one a line; a line break of another system's editor
// and blank lines are no part of a record.
std::vector<std::string> Records(const std::string& fileName) {
  const std::string text = LocalArchive::Read(fileName);
  std::vector<std::string> records;
  std::size_t start = 0;
  // When no break is left, end is text.size() and start moves one past it, which ends the loop; an
  // empty text runs once and yields nothing.
  while (start <= text.size()) {
    std::size_t end = text.find(kRecordBreak, start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) records.push_back(std::move(line));
    start = end + 1;
  }
  return records;
}

void WriteRecords(const std::string& fileName, const std::vector<std::string>& records) {
  if (records.empty()) {
    LocalArchive::DeleteFile(fileName);
    return;
  }
  std::string text;
  for (const std::string& record : records) {
    if (!text.empty()) text += kRecordBreak;
    text += record;
  }
  LocalArchive::Write(fileName, text);
}

}  // namespace

std::optional<PendingPurchase> PendingPurchase::Parse(std::string_view orderText) {
  // Checked on the whole text, since Fields splits only at commas and a break inside the receipt
  // would come back from the file as two records.
  if (orderText.find_first_of("\r\n") != std::string_view::npos) {
    Debuger::LogError("待确认订单记录含有换行，不发送也不保存");
    return std::nullopt;
  }
  const std::vector<std::string_view> fields = Fields(orderText);
  if (fields.size() < kFieldCount) {
    Debuger::LogError("待确认订单记录字段不足，不发送也不删除：" + std::to_string(fields.size()) + " 个字段");
    return std::nullopt;
  }
  return PendingPurchase{std::string(fields[1]), std::string(fields[3]), std::string(fields[4])};
}

std::optional<std::string> PendingPurchase::RecordText(std::string_view source, const PendingPurchase& purchase) {
  const std::string label(source);
  std::string text = label + "," + purchase.orderId + "," + label + "," + purchase.transactionId + "," + purchase.receipt;
  if (text.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  // Counting parts is not enough: source s, order "a,b", transaction t and receipt r still give
  // five parts, but the second is "a" and the last "t,r". Comparing each part with its source
  // catches such a shift.
  const std::vector<std::string_view> fields = Fields(text);
  const bool readsBack = fields.size() == kFieldCount && fields[0] == label && fields[1] == purchase.orderId &&
                         fields[2] == label && fields[3] == purchase.transactionId && fields[4] == purchase.receipt;
  if (!readsBack) return std::nullopt;
  return text;
}

std::string_view PendingPurchase::OrderIdOf(std::string_view orderText) {
  const std::vector<std::string_view> fields = Fields(orderText);
  // The result is a view into orderText and is valid only as long as that text.
  return fields.size() < 2 ? std::string_view() : fields[1];
}

std::vector<PendingPurchase> PendingPurchase::ReadStored() {
  const auto fileName = GlobalData::HVKiOSIAPBackFile();
  if (!fileName) return {};
  std::vector<PendingPurchase> purchases;
  for (const std::string& record : Records(*fileName)) {
    if (auto purchase = Parse(record)) purchases.push_back(std::move(*purchase));
  }
  return purchases;
}

bool PendingPurchase::Keep(std::string_view orderText) {
  if (!Parse(orderText)) return false;
  const auto fileName = GlobalData::HVKiOSIAPBackFile();
  if (!fileName) {
    Debuger::LogError("没有可用的账号文件名，待确认订单未保存");
    return false;
  }
  std::vector<std::string> records = Records(*fileName);
  // Compares the full text, so a different text with the same order id becomes a second record;
  // RemoveOrder later takes both.
  if (std::find(records.begin(), records.end(), orderText) != records.end()) return true;
  records.emplace_back(orderText);
  WriteRecords(*fileName, records);
  return true;
}

bool PendingPurchase::RemoveOrder(std::string_view orderId) {
  // OrderIdOf returns an empty view for a record of fewer than two parts, so an empty id would
  // match and delete those records.
  if (orderId.empty()) return false;
  const auto fileName = GlobalData::HVKiOSIAPBackFile();
  if (!fileName) return false;
  std::vector<std::string> records = Records(*fileName);
  const std::size_t removed =
      std::erase_if(records, [orderId](const std::string& record) { return OrderIdOf(record) == orderId; });
  if (removed == 0) return false;
  WriteRecords(*fileName, records);
  return true;
}
