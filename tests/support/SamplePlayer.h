#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"

namespace testsupport {

// What the local game server sends a new role, as far as the windows read
// it: level 1 without experience, its starting coin and gold, the first
// wearable helm in the loadout in use, five pet catches and no adventure
// stage cleared. The equipment table must be loaded first.
inline void AddNewPlayer(const std::string& name) {
  auto user = std::make_shared<UserInfoData>();
  user->userId = 1;
  user->userName = "sample";
  user->Name = name;
  user->level = 1;
  user->coin = 50000;
  user->gold = 500;
  DataManager::AddOrUpdateSvrData(std::move(user));
  const auto rows = DataManager::GetList<EquipCsvData>();
  ASSERT_TRUE(rows.has_value());
  for (const EquipCsvData* row : *rows) {
    if (row->equiptype != 1 || row->lvlimit != 1 || row->position < 1) continue;
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = 1;
    piece->CsvId = row->Id;
    piece->EquipCsv = row;
    piece->Level = 1;
    piece->quality = row->quality;
    DataManager::AddOrUpdateSvrData(std::move(piece));
    auto team = std::make_shared<EquipTeamData>();
    team->isUse = true;
    team->dicEquipPos[row->position - 1] = 1;
    DataManager::AddOrUpdateSvrData(std::move(team));
    break;
  }
  auto pets = std::make_shared<PetTeamData>();
  pets->CatchCount = 5;
  DataManager::AddOrUpdateSvrData(std::move(pets));
  auto adventure = std::make_shared<StageSvrData>();
  adventure->Id = StageSvrData::EST_Adventure;
  DataManager::AddOrUpdateSvrData(std::move(adventure));
}

}  // namespace testsupport
