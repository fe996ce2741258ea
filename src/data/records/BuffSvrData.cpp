/*
 * Builds buff records from the server's messages and links them to their table rows through
 * DataManager, so the tables must be loaded before either function runs.
 */
#include "data/records/BuffSvrData.h"

#include <stdexcept>

#include "data/DataManager.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "proto/client/ActivitiesBuff.pb.h"
#include "proto/client/Buff.pb.h"

RecordKey BuffSvrData::PrimaryKey() const { throw std::logic_error("BuffSvrData.PrimaryKey is not implemented"); }

BuffSvrData BuffSvrData::FromBuff(const com::halcyon::protomsg::BuffPB& buff) {
  BuffSvrData data;
  data.Id = buff.id();
  data.Times = buff.times();
  data.Expire = buff.expire();
  // The row can be missing, as the checks in FromActivity show, so test BuffCsv before using it.
  data.BuffCsv = DataManager::Get<BuffCsvData>(data.Id);
  return data;
}

// Times and BuffCsv keep their defaults here, so Running depends on Expire alone.
BuffSvrData BuffSvrData::FromActivity(const com::halcyon::protomsg::ActivitiesBuffPB& activity) {
  BuffSvrData data;
  data.Id = activity.iactivitiesid();
  data.Expire = activity.endtime();
  data.State = activity.bopenstate();
  if (const auto* row = DataManager::Get<ActivityBuffCsvData>(data.Id)) {
    for (const int32_t buffId : row->buffId) {
      if (const auto* buffRow = DataManager::Get<BuffCsvData>(buffId)) data.activityBuff.push_back(buffRow);
    }
  }
  return data;
}
