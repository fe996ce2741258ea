#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/TimeManager.h"
#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/EquipCsvData.h"

namespace testsupport {

// Builds a table row of type Row from one line of cells, as the table loader
// would, and puts it into the store; returns the stored row.
template <typename Row>
const Row* AddRow(const std::string& line) {
  auto row = std::make_shared<Row>(CsvCells::Split(line));
  const Row* stored = row.get();
  DataManager::AddOrUpdateSvrData(std::move(row));
  return stored;
}

// A stored piece of the equipment table row csvId, at the row's level and
// quality; the row must be in the store (a failed expectation otherwise).
inline std::shared_ptr<EquipSvrData> OwnPiece(int32_t id, int32_t csvId) {
  auto piece = std::make_shared<EquipSvrData>();
  piece->Id = id;
  piece->CsvId = csvId;
  piece->EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(csvId));
  EXPECT_NE(piece->EquipCsv, nullptr) << csvId;
  if (piece->EquipCsv) {
    piece->Level = piece->EquipCsv->level;
    piece->quality = piece->EquipCsv->quality;
  }
  DataManager::AddOrUpdateSvrData(piece);
  return piece;
}

// The month or year card (UserInfoData::kMonthCardId, kYearCardId) bought
// today on the player's record, with a table row that lets it run a year;
// needs an engine for the server clock.
inline void GiveRunningCard(UserInfoData& user, int32_t cardId) {
  AddRow<ChargeCardCsvData>(std::to_string(cardId) + ",1,1,card,desc,icon,30,300,365,,0");
  const DateTime today = TimeManager::GetSingleton()->GetServerNowTime();
  UserInfoData::CardDates& dates = cardId == UserInfoData::kYearCardId ? user.YearCard : user.MonthCard;
  dates = {today, today.AddDays(-1)};
}

}  // namespace testsupport
