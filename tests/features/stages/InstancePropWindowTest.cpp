/*
 * Covers the popup from which a dungeon or a spread boss is entered: which entries a stage row
 * offers, what tickets they cost and what they send. The popup takes a stage row and, for spread
 * bosses, a second number made of a base constant plus the boss id; the begin request carries the
 * boss id alone. Tests set the player, the stock or the spread record, open the popup, tap an
 * entry and read the tips and recorded requests. Tickets are counted at the tap, so the stock may
 * change while the popup is open.
 */
#include "features/stages/InstancePropWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DungeonWindowFixture.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Selectable.h"
#include "proto/client/MessageType.pb.h"
#include "support/StoreRows.h"

namespace stagetest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr const char* kPopup = "Dialog/p_InstancePropWindow/";
constexpr int32_t kSpreadTicket = 100015;

class InstancePropWindowTest : public DungeonWindowTest {
 protected:
  // Gives null when no popup of this type comes back. A popup that closed itself while opening is
  // still returned, as the test without a stage row shows.
  InstancePropWindow* Open(const WindowArgs& args) {
    return dynamic_cast<InstancePropWindow*>(Manager().OpenWindow(WindowID::InstancePropWindow, args));
  }
  // Picks the spread begins out of the recorded requests and returns their boss ids in sending
  // order. A body that does not parse fails the test here.
  [[nodiscard]] std::vector<int32_t> SpreadBegins() const {
    std::vector<int32_t> ids;
    for (const auto& [id, body] : requests_.sent) {
      if (id != pb::CS_STAGE_SPREAD_BEGIN) continue;
      pb::CSStageSpreadBegin begin;
      EXPECT_TRUE(begin.ParseFromString(body));
      ids.push_back(begin.id());
    }
    return ids;
  }
  // The record holds the challenges used, not those left; the popup takes this number from the
  // day's limit.
  static void SpreadUsed(int32_t used) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Spread;
    record->ChallNum = used;
    DataManager::AddOrUpdateSvrData(record);
  }
};

TEST_F(InstancePropWindowTest, TheRowsKindDecidesWhichEntriesAreOffered) {
  struct Case {
    int32_t row;
    bool single;
    bool fivefold;
    bool spread;
  };
  for (const Case& c : {Case{2001, true, true, false}, Case{3001, true, true, false}, Case{4001, true, false, false},
                        Case{5001, false, false, true}, Case{1001, false, false, false}}) {
    SCOPED_TRACE(c.row);
    // Each row gets a boss number as well, which shows that the row's kind decides and not the
    // presence of the second argument.
    InstancePropWindow* popup = Open({Row(c.row), StageSvrData::kSpreadBossBase + 7});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->title), Row(c.row)->chaptername);
    EXPECT_EQ(Shown(popup->Chall1.Get()), c.single);
    EXPECT_EQ(Shown(popup->Chall2.Get()), c.fivefold);
    EXPECT_EQ(Shown(popup->BossOther.Get()), c.spread);
  }
}

TEST_F(InstancePropWindowTest, TheFiveFoldEntryTakesTheVipRunsAndTheirTickets) {
  // This row gives VIP level 1 two extra runs, so the five-fold entry becomes 5 + 2 = 7 in its
  // price, its label and its series.
  testsupport::AddRow<VipCsvData>("1,vip_1,VIP1,100,500,0,500,1,5,2,0,1000,0,0,1000,,0,0");
  user_->viplv = 1;
  user_->level = 10;
  InstancePropWindow& popup = *Open({Row(2001)});
  EXPECT_EQ(TextOf(popup.costVal1), "1");
  EXPECT_EQ(TextOf(popup.costVal2), "7");
  EXPECT_EQ(TextOf(popup.chall2Label), "挑战7次");

  // One ticket short refuses the whole entry; it is not cut down to six runs.
  Hold(kGoldTicket, 6);
  Tap(std::string(kPopup) + "Center/Chall2/btnChall2");
  EXPECT_EQ(Tips(), std::vector<std::string>{"金币地宫令不足"});
  EXPECT_TRUE(DungeonBegins().empty());

  Hold(kGoldTicket, 7);
  Tap(std::string(kPopup) + "Center/Chall2/btnChall2");
  EXPECT_EQ(SeriesRuns(), 7);
  // Seven runs still send a single begin request at this point. The length of the series is kept
  // apart from it.
  EXPECT_EQ(DungeonBegins(), std::vector<int32_t>{2001});
}

TEST_F(InstancePropWindowTest, TheSingleEntryNeedsTheTicketsOfOneEntry) {
  user_->level = 10;
  Open({Row(2001)});
  Tap(std::string(kPopup) + "Center/Chall1/btnChall1");
  EXPECT_EQ(Tips(), std::vector<std::string>{"金币地宫令不足"});
  Hold(kGoldTicket, 1);
  Tap(std::string(kPopup) + "Center/Chall1/btnChall1");
  EXPECT_EQ(SeriesRuns(), 1);
  EXPECT_EQ(DungeonBegins(), std::vector<int32_t>{2001});
}

TEST_F(InstancePropWindowTest, ASpreadBossIsNeverRefusedForItsCountBeforeItsFirstChallenge) {
  ASSERT_TRUE(DataManager::Remove<ConstantCsvData>(RecordKey::Int(InstancePropWindow::kSpreadConstant)));
  // The new row sets the limit to 0, so the popup shows 0 left. No spread record exists yet, and
  // without one the count does not refuse, so the request goes out.
  testsupport::AddRow<ConstantCsvData>("14,悬赏挑战次数,0,");
  Hold(kSpreadTicket, 1);
  InstancePropWindow& popup = *Open({Row(5001), StageSvrData::kSpreadBossBase + 3});
  EXPECT_EQ(TextOf(popup.otherBossNum), "0");
  Tap(std::string(kPopup) + "Center/BossOther/btnBossOther");
  EXPECT_EQ(SpreadBegins(), std::vector<int32_t>{3});
  EXPECT_TRUE(Tips().empty());
}

TEST_F(InstancePropWindowTest, ASpreadBossWithNoChallengeLeftTodayIsRefused) {
  Hold(kSpreadTicket, 1);
  struct Case {
    int32_t used;
    const char* left;
    bool sent;
  };
  // The limit is 5 here: 4 used leaves 1 and is sent, while 5 and 6 leave 0 and -1 and are
  // refused. The label shows the plain difference, even below zero.
  for (const Case& c : {Case{4, "1", true}, Case{5, "0", false}, Case{6, "-1", false}}) {
    SCOPED_TRACE(c.used);
    requests_.sent.clear();
    // Tips are read from the recorded openings, so an earlier case's tip would be counted again
    // without this.
    opens_.clear();
    SpreadUsed(c.used);
    InstancePropWindow& popup = *Open({Row(5001), StageSvrData::kSpreadBossBase + 3});
    EXPECT_EQ(TextOf(popup.otherBossNum), c.left);
    Tap(std::string(kPopup) + "Center/BossOther/btnBossOther");
    EXPECT_EQ(SpreadBegins(), c.sent ? std::vector<int32_t>{3} : std::vector<int32_t>{});
    EXPECT_EQ(Tips(), c.sent ? std::vector<std::string>{} : std::vector<std::string>{"今日挑战次数已用完"});
  }
  Hold(kSpreadTicket, 0);
  // With no challenge used, the missing ticket is the one reason left to refuse, and it has its
  // own tip.
  SpreadUsed(0);
  Open({Row(5001), StageSvrData::kSpreadBossBase + 3});
  opens_.clear();
  Tap(std::string(kPopup) + "Center/BossOther/btnBossOther");
  EXPECT_EQ(Tips(), std::vector<std::string>{"悬赏令不足"});
}

TEST_F(InstancePropWindowTest, WithoutAStageRowItClosesAtOnce) {
  InstancePropWindow* popup = Open({});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsActive);
}

}  // namespace
}  // namespace stagetest
