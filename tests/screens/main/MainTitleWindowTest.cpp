// The top bar: its two modes and the guard that keeps Other mode while other
// windows show, its readouts, buffs, red dots and buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EventNames.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/DeifyCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SkillCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "assets/SoundManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/main/MainScreenFixture.h"
#include "ui/dialogs/PopupWindow.h"

namespace mainscreen_testing {
namespace {

// Fixture for the bar tests. The constructor fills the level table and the player before the
// screen opens; a test then changes records, opens the main screen, and taps or sends an event.
// The helpers below read the result from the scene objects under kBar, while the window calls a
// tap causes are read from journal_. Record changes made after opening reach the bar through an
// event, so tests notify before they look again.
class MainTitleWindowTest : public MainScreenTest {
 protected:
  MainTitleWindowTest() {
    // The second argument lists the feature that opens at that level and the third the experience
    // the level needs. The player starts at level 3, so feature 1 (level 5) and feature 4 (level
    // 30) are both locked until a test raises the level.
    AddLevel(1);
    AddLevel(5, "1");
    AddLevel(30, "4", 500000);
    AddUser(3);
  }

  // A missing object gives a marker with its path instead of a null access. The marker also
  // differs from an empty string, so a test that expects a blank readout fails if the object is
  // gone.
  static std::string Text(const std::string& path) {
    const auto* text = Get<engine::ui::Text>(std::string(kBar) + path);
    return text ? text->GetText() : "<missing " + path + ">";
  }
  static bool BarShows(const std::string& path) { return Shown(std::string(kBar) + path); }
  static bool MainButtonsShown() { return BarShows("MainBtn") && BarShows("Bottom"); }
  // Mode 1 asks for Main and mode 2 for Other. The request can be refused, so tests check
  // Bar().mainTitle afterwards instead of assuming the mode.
  void OpenBar(int32_t mode) { Manager().OpenWindow(WindowID::MainTitleWindow, {mode}); }
  // Element 0 stands for I_BuffIcon1, because the object names count from 1 and the vector from 0.
  static std::vector<bool> BuffIcons() {
    std::vector<bool> shown;
    for (int i = 1; i <= 8; ++i) shown.push_back(BarShows("grid_Buff/I_BuffIcon" + S(i)));
    return shown;
  }
};

TEST_F(MainTitleWindowTest, MainModeReturnsOnlyOnceNoOtherWindowShows) {
  AddFeature(WindowID::SetWindow);
  AddFeature(WindowID::BagPopupWindow, eWindowLayer::Dialog);
  OpenMain();
  EXPECT_TRUE(MainButtonsShown());
  EXPECT_FALSE(BarShows("OtherBtn"));
  EXPECT_EQ(Played("bgm_ui_Main"), 1u);

  Tap(std::string(kMain) + "grid_Btns/btn_Setting");
  // The feature plays music of its own.
  SoundManager::GetSingleton()->PlayWindowBGM(eBgmType::bgm_ui_Login);
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Other);
  EXPECT_FALSE(MainButtonsShown());

  // Main mode is asked for three times: with a normal window open, with a dialog open, and with
  // neither. The first two must leave the bar in Other, which shows that the guard looks at the
  // Dialog layer as well.
  OpenBar(1);
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Other) << "the settings window still shows";
  Manager().CloseWindow(WindowID::SetWindow);
  Manager().OpenWindow(WindowID::BagPopupWindow);
  OpenBar(1);
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Other) << "a dialog still shows";
  Manager().CloseWindow(WindowID::BagPopupWindow);
  OpenBar(1);
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Main);
  EXPECT_TRUE(MainButtonsShown());
  EXPECT_EQ(Played("bgm_ui_Main"), 2u) << "the main music starts again";

  OpenBar(2);
  EXPECT_EQ(Played("bgm_ui_Main"), 2u) << "Other mode leaves the music alone";
  // The guard concerns a bar that is already open. Here the bar is closed first, so the settings
  // window that shows does not stop it from opening in Main.
  Manager().CloseWindow(WindowID::MainTitleWindow);
  Manager().OpenWindow(WindowID::SetWindow);
  OpenBar(1);
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Main) << "a closed bar opens in the mode asked for";
}

TEST_F(MainTitleWindowTest, MainButtonsOpenTheirWindowAndDropTheBarToOtherMode) {
  AddFeature(WindowID::PlayerWindow);
  AddFeature(WindowID::ShopWindow);
  OpenMain();
  Tap(std::string(kBar) + "MainBtn/grid_Btn/btn_Char");
  EXPECT_EQ(journal_, std::vector<std::string>{"PlayerWindow()"});
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Other);
  EXPECT_FALSE(BarShows("MainBtn"));
  EXPECT_FALSE(BarShows("OtherBtn"));

  // The player window still shows during this first request. The second request, after the window
  // has closed, brings the bar back to Main, which the taps below need.
  OpenBar(1);
  Manager().CloseWindow(WindowID::PlayerWindow);
  OpenBar(1);
  journal_.clear();
  Tap(std::string(kBar) + "MainBtn/grid_Btn/btn_Build");
  Tap(std::string(kBar) + "MainBtn/grid_Btn/btn_Pet");
  Tap(std::string(kBar) + "MainBtn/grid_Btn/btn_Bag");
  // At level 3 the first two buttons name the level that opens them, 5 and 30. The bag has no
  // window registered in this test and gets the general tip. A tip is no feature window, so the
  // bar stays in Main.
  EXPECT_EQ(journal_, (std::vector<std::string>{"TipWindow(\"5级开启\")", "TipWindow(\"30级开启\")",
                                                 "TipWindow(\"暂未开放\")"}));
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Main);

  journal_.clear();
  Tap(std::string(kBar) + "Property/btn_Silver");
  EXPECT_EQ(journal_, std::vector<std::string>{"ShopWindow(1, 0)"}) << "no coin row: tab 1 with row 0";
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Other);
}

TEST_F(MainTitleWindowTest, ReadoutsShowNameTitleLevelAndFullCurrencies) {
  AddRow<TitleCsvData>("500001,初出茅庐,1,4,151,title_500001,d");
  UserInfoData& user = User();
  user.level = 30;
  user.exp = 123456;
  user.coin = 123456789;
  user.gold = 98765;
  // The first member of the pair marks the title as worn. It is set to false further down, and the
  // title text must then become empty although the entry is still in the map.
  user.dicTitle = {{500001, {true, 0}}};
  OpenMain();
  EXPECT_EQ(Text("RoleInfo/txtPlayerName"), "青禾");
  EXPECT_EQ(Text("RoleInfo/txtPlayerTitle/txtValue"), "<color=#BC65FD>初出茅庐</color>");
  EXPECT_EQ(Text("RoleInfo/imgLevel/txtValue"), "30");
  EXPECT_EQ(Text("RoleInfo/imgLevel/txtTitle"), "等级");
  // Experience is shortened to units of 10000 with the rest cut off: 123456 gives 12万 and the
  // 500000 of level 30 gives 50万. Silver and gold below are printed in full, even at nine digits.
  EXPECT_EQ(Text("Exp/txt_Exp"), "12万/50万");
  EXPECT_EQ(Text("Property/Silver/txt_Val"), "123456789");
  EXPECT_EQ(Text("Property/Gold/txt_Val"), "98765");
  // The slider uses the exact values and not the shortened text: 123456 / 500000 = 0.246912, where
  // 12 / 50 would give 0.24 and fail the tolerance.
  EXPECT_NEAR(Get<engine::ui::Slider>(std::string(kBar) + "Exp/Slider_Exp")->Value(), 0.2469f, 1e-4);

  // The name and the title are changed together and one name event follows, so that event has to
  // refresh both texts.
  user.Name = "新名字";
  user.dicTitle[500001].first = false;
  NotifierManager::Notify(UserInfoEvents::UserNameSuccess);
  EXPECT_EQ(Text("RoleInfo/txtPlayerName"), "新名字");
  EXPECT_EQ(Text("RoleInfo/txtPlayerTitle/txtValue"), "");
}

TEST_F(MainTitleWindowTest, WithoutAPlayerTheBarIsBlank) {
  // The player record goes before the screen opens, so the first refresh already has to cope
  // without it. The texts must exist and be empty, and the dots and icons must be off.
  DataManager::RemoveTable<UserInfoData>();
  OpenMain();
  for (const char* path : {"RoleInfo/txtPlayerName", "RoleInfo/imgLevel/txtValue", "Property/Silver/txt_Val",
                           "Property/Gold/txt_Val", "Exp/txt_Exp"}) {
    EXPECT_EQ(Text(path), "") << path;
  }
  EXPECT_FALSE(BarShows("MainBtn/grid_Btn/btn_Pet/Animator/RedPoint"));
  EXPECT_EQ(BuffIcons(), std::vector<bool>(8, false));
}

TEST_F(MainTitleWindowTest, StageGateNoteShowsAndGoesWithTheNextFullRefresh) {
  // The last argument ties level 20 to stage 1050, whose row follows. While that stage is not
  // reached, the bar names it in the note and shows the cap text in place of the experience.
  AddLevel(20, "", 4000, 1050);
  AddRow<StageCsvData>("1050,map,icon,1,5,10,1051,第五章 烈焰山,,20,0,0,,,,,,,,,,,,,,0,,0");
  User().level = 20;
  OpenMain();
  EXPECT_TRUE(BarShows("Unlock"));
  EXPECT_EQ(Text("Unlock/2"), "第五章 烈焰山");
  EXPECT_EQ(Text("Exp/txt_Exp"), "已达上限");
  // An adventure record standing at stage 1050 lifts the gate. The note goes with the event sent
  // below, and the experience text returns as 0/4000, which is under 10000 and so not shortened.
  auto adventure = std::make_shared<StageSvrData>();
  adventure->Id = StageSvrData::EST_Adventure;
  adventure->StageId = 1050;
  DataManager::AddOrUpdateSvrData(adventure);
  NotifierManager::Notify(UserInfoEvents::UserBasePropUpdate);
  EXPECT_FALSE(BarShows("Unlock"));
  EXPECT_EQ(Text("Unlock/2"), "");
  EXPECT_EQ(Text("Exp/txt_Exp"), "0/4000");
}

TEST_F(MainTitleWindowTest, BuffIconsOpenTheBuffPanelInTheRightView) {
  AddFeature(WindowID::BuffWindow);
  const auto* row = AddRow<BuffCsvData>("1,power,1,10,10,buff_1,sys,0,d");
  UserInfoData& user = User();
  for (int32_t id = 11; id <= 13; ++id) {
    BuffSvrData buff;
    buff.Id = id;
    buff.Times = 2;
    buff.BuffCsv = row;
    user.listBuff.push_back(buff);
  }
  BuffSvrData activity;
  activity.Id = 77;
  activity.State = true;
  activity.activityBuff = {row};
  user.ActivityBuff = activity;
  OpenMain();
  // The three listed buffs take icons 1 to 3 and the activity buff comes after them on icon 4. The
  // second argument of BuffWindow tells them apart: 2 for the activity buff 77, 1 for a listed
  // buff such as 12 on icon 2.
  EXPECT_EQ(BuffIcons(), (std::vector<bool>{true, true, true, true, false, false, false, false}));
  journal_.clear();
  Tap(std::string(kBar) + "grid_Buff/I_BuffIcon4");
  Tap(std::string(kBar) + "grid_Buff/I_BuffIcon2");
  EXPECT_EQ(journal_, (std::vector<std::string>{"BuffWindow(1, 2, buff 77)", "BuffWindow(1, 1, buff 12)"}));

  // With the activity buff gone, ids 11 to 22 make twelve listed buffs for eight icons. Icons
  // follow list order, so icon 8 holds 11 + 7 = 18 and buffs 19 to 22 have no icon.
  user.ActivityBuff.reset();
  for (int32_t id = 14; id <= 22; ++id) {
    BuffSvrData buff;
    buff.Id = id;
    buff.Expire = StampIn(600);
    user.listBuff.push_back(buff);
  }
  NotifierManager::Notify(UserInfoEvents::BuffUpdate);
  EXPECT_EQ(BuffIcons(), std::vector<bool>(8, true)) << "twelve buffs fill the eight icons";
  journal_.clear();
  Tap(std::string(kBar) + "grid_Buff/I_BuffIcon8");
  EXPECT_EQ(journal_, std::vector<std::string>{"BuffWindow(1, 1, buff 18)"});
}

TEST_F(MainTitleWindowTest, RedDotsOfCharacterSkillsAndPets) {
  AddRow<EquipCsvData>("201,helm,eq,10,1,1,3,,,,,,,,0,,0");
  AddRow<SkillCsvData>("1,slash,skill_1,30,,,1500,1,2,7,2,,,20,2,d,");
  User().level = 30;
  auto piece = std::make_shared<EquipSvrData>();
  piece->Id = 5;
  piece->CsvId = 201;
  piece->EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(201));
  piece->Level = 10;
  DataManager::AddOrUpdateSvrData(piece);
  auto team = std::make_shared<EquipTeamData>();
  team->isUse = true;
  DataManager::AddOrUpdateSvrData(team);
  OpenMain();
  const std::string grid = "MainBtn/grid_Btn/";
  EXPECT_TRUE(BarShows(grid + "btn_Char/Animator/RedPoint"));
  EXPECT_TRUE(BarShows(grid + "btn_Skill/Animator/RedPoint"));
  EXPECT_TRUE(BarShows(grid + "btn_Pet/Animator/RedPoint"));

  // The slot holds the record id 5, not the table id 201. With the piece worn, the skill state set
  // and the level one below the 30 that pets need, a single event must clear the three dots.
  team->dicEquipPos[0] = 5;
  GlobalData::SetSkillState(1);
  User().level = 29;
  NotifierManager::Notify(UserInfoEvents::UserBasePropUpdate);
  EXPECT_FALSE(BarShows(grid + "btn_Char/Animator/RedPoint"));
  EXPECT_FALSE(BarShows(grid + "btn_Skill/Animator/RedPoint"));
  EXPECT_FALSE(BarShows(grid + "btn_Pet/Animator/RedPoint"));
}

TEST_F(MainTitleWindowTest, OfflineRewardsOfferThePopupOnceAndKeepTheButton) {
  User().CoinOffline = 30;
  OpenMain();
  auto* popup = dynamic_cast<PopupWindow*>(Manager().GetWindow(WindowID::PopupWindow));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsActive);
  EXPECT_EQ(popup->State().popupType, ePopupType::Offline);
  EXPECT_TRUE(BarShows("grid_Get/R_GetIcon1"));

  // The offline coins are still 30 when the bar opens again, so the popup stays away because it
  // was offered before and not because nothing is left to collect.
  Manager().CloseWindow(WindowID::PopupWindow);
  Manager().CloseWindow(WindowID::MainTitleWindow);
  OpenMain();
  EXPECT_FALSE(popup->IsActive) << "only the first opening of the bar offers it";

  User().CoinOffline = 0;
  NotifierManager::Notify(UserInfoEvents::OfflineReceive);
  EXPECT_FALSE(BarShows("grid_Get/R_GetIcon1"));
}

TEST_F(MainTitleWindowTest, DeifiedPlayerSeesTheDeifyFrame) {
  // The player's normal level stays at 3. Once deifylevel is set, the frame shows 120 with its own
  // label, and the experience bar reads as full whatever the experience is.
  AddRow<DeifyCsvData>("120,0,0,,0");
  User().deifylevel = 120;
  OpenMain();
  EXPECT_EQ(Text("RoleInfo/imgLevel/txtTitle"), "封神");
  EXPECT_EQ(Text("RoleInfo/imgLevel/txtValue"), "120");
  EXPECT_EQ(Text("Exp/txt_Exp"), "满级");
  EXPECT_FLOAT_EQ(Get<engine::ui::Slider>(std::string(kBar) + "Exp/Slider_Exp")->Value(), 1);
}

class MainScreenTemplatesTest : public ui_testing::WindowTest {};

TEST_F(MainScreenTemplatesTest, EveryWindowFindsItsObjects) {
  // The classes have to be registered first, because the check walks through the registered
  // windows and would otherwise not cover those of the main screen.
  RegisterMainScreenClasses(engine_->Components());
  ui_testing::ExpectEveryRegisteredWindowFindsItsObjects(*engine_);
}

}  // namespace
}  // namespace mainscreen_testing
