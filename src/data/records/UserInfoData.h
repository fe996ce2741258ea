#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DateTime.h"
#include "data/OrderedMap.h"
#include "data/QuillData.h"
#include "data/records/BuffSvrData.h"

// The logged-in player: what the account server's user object and the game
// server's player detail and updates say about them. One record, keyed by the
// account id; the listeners fill it and the formulas and windows read it. The
// plain properties of the player are public fields; the alchemy and deify maps
// are read as copies so that a window sorting or editing them cannot change
// the player. Main thread only.
//
// The user object's password member is not kept: nothing reads it and a
// secret should not sit in the store for the whole run.
class UserInfoData : public QuillData {
 public:
  static constexpr int32_t kMonthCardId = 1001;
  static constexpr int32_t kYearCardId = 1002;

  // Title id to (worn, time gained).
  using TitleEntry = std::pair<bool, int64_t>;
  // (bought, reward last taken) as local date-times.
  using CardDates = std::pair<DateTime, DateTime>;

  int32_t userId = 0;
  std::string userName;
  std::string token;
  int32_t channel = 0;
  int32_t age = 0;
  int64_t roleId = 0;
  std::string Name;
  int32_t serverUID = 0;
  int64_t createTime = 0;
  int64_t loginTime = 0;
  int64_t logoutTime = 0;
  std::string clientData;
  int32_t lastLv = 0;
  int32_t level = 0;
  int32_t exp = 0;
  int32_t deify = 0;
  int32_t alchemyLevel = 0;
  int32_t deifylevel = 0;
  int32_t deifyexp = 0;
  int32_t viplv = 0;
  int32_t vipexp = 0;
  int32_t gold = 0;
  int32_t coin = 0;
  int32_t achive = 0;
  int32_t score = 0;
  int32_t DailyTaskReset = 0;
  int64_t refreshTime = 0;
  int64_t online = 0;
  std::vector<int32_t> listChargeId;
  std::vector<int32_t> listVipGiftId;
  std::map<int32_t, int32_t> dicChargePack;
  std::map<int32_t, int32_t> dicSkillPos;
  OrderedMap<int32_t, TitleEntry> dicTitle;
  std::vector<BuffSvrData> listBuff;
  std::optional<BuffSvrData> ActivityBuff;
  int32_t buyNumType2 = 0;
  int32_t signDay = 0;
  int64_t signTime = 0;
  // Treasure id to treasure-stage table id.
  std::map<int32_t, int32_t> TreasureId;
  int32_t AlchemyCount = 0;
  int32_t ArenaNum = 0;
  int32_t ArenaBuy = 0;
  int32_t ArenaAdore = 0;
  int32_t BasinNum = 0;
  std::map<int32_t, int32_t> dicOffline;
  int32_t ExpOffline = 0;
  int32_t CoinOffline = 0;
  int32_t WildBossFinish = 0;
  int32_t WildBossBuy = 0;
  CardDates MonthCard;
  CardDates YearCard;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(userId); }

  // New copies; writers change the held maps through the Edit forms.
  [[nodiscard]] OrderedMap<int32_t, int32_t> dicAlchemy() const { return dicAlchemy_; }
  [[nodiscard]] OrderedMap<int32_t, int32_t> dicDeify() const { return dicDeify_; }
  [[nodiscard]] OrderedMap<int32_t, int32_t>& EditDicAlchemy() { return dicAlchemy_; }
  [[nodiscard]] OrderedMap<int32_t, int32_t>& EditDicDeify() { return dicDeify_; }

  // Replaces the dates of card 1001 (month) or 1002 (year) from the server's
  // stamps, seconds or milliseconds alike; other card ids are ignored.
  void SetCard(int32_t cardId, int64_t buyTime, int64_t receiveTime);
  void ClearCards();

 private:
  OrderedMap<int32_t, int32_t> dicAlchemy_;
  OrderedMap<int32_t, int32_t> dicDeify_;
};
