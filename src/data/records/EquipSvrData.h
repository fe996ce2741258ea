#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/OrderedMap.h"
#include "data/QuillData.h"

class EquipCsvData;

// One equipment piece: the player's own, another player's or a preview. Built
// from the equipment messages by EquipRecordBuilder. The three buff-id lists are
// read as new lists and set from copies, so that no caller shares them with the
// stored piece. Main thread only.
class EquipSvrData : public QuillData {
 public:
  int32_t Id = 0;
  int32_t CsvId = 0;
  // Absent when the equipment table has no row for CsvId.
  const EquipCsvData* EquipCsv = nullptr;
  bool isLock = false;
  bool isWear = false;
  bool isGet = false;
  int32_t VipLv = 0;
  int32_t strengthLv = 0;
  int32_t quality = 0;
  int32_t star = 0;
  int32_t enchantLv = 0;
  int32_t recastLv = 0;
  int32_t recastId = 0;
  int32_t recastVal = 0;
  int32_t Level = 0;
  int32_t enchantId = 0;
  int32_t enchantVal = 0;
  // Gem hole 0, 1, 2 to the gem item id in it.
  OrderedMap<int32_t, int32_t> dicHole;
  int32_t deifyLevel = 0;
  bool UpStar = false;
  int32_t refineBuffId = 0;
  int32_t Score = 0;
  int32_t suitCount = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  [[nodiscard]] std::vector<int32_t> qualityBuffId() const { return qualityBuffId_; }
  [[nodiscard]] std::vector<int32_t> artifactBuffId() const { return artifactBuffId_; }
  [[nodiscard]] std::vector<int32_t> enchantBuffId() const { return enchantBuffId_; }
  void qualityBuffId(std::vector<int32_t> values) { qualityBuffId_ = std::move(values); }
  void artifactBuffId(std::vector<int32_t> values) { artifactBuffId_ = std::move(values); }
  void enchantBuffId(std::vector<int32_t> values) { enchantBuffId_ = std::move(values); }

 private:
  std::vector<int32_t> qualityBuffId_;
  std::vector<int32_t> artifactBuffId_;
  std::vector<int32_t> enchantBuffId_;
};
