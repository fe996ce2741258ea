// One screenshot of every registered window, opened over a role of the local
// servers with items, equipment, pets and mail, so that the whole game can be
// looked at in one place: scripts/screenshots runs this walk and names the
// folder (WINDOW_SHOTS_DIR; <build>/screenshots/sample-role by default).
// The walk also checks that no window asked for a picture the sample
// resources lack, that no two rows of a window look alike where they show
// different things (RowsAlike), and that each window, and each further view
// it shows (a mail opened and claimed, the arena king's details, the
// got-items popup), keeps what it shows apart and inside its boxes.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ClientFixture.h"
#include "RoleBook.h"
#include "RowsAlike.h"
#include "assets/ResourceManager.h"
#include "battle/core/FightManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/StageCsvData.h"
#include "features/bag/BagRules.h"
#include "features/bag/eBagPopup.h"
#include "features/bosses/CompetitionWindow.h"
#include "features/economy/EmailElement.h"
#include "features/economy/EmailWindow.h"
#include "screens/main/MainTitleWindow.h"
#include "support/WindowLayout.h"
#include "engine/ui/RectUtility.h"
#include "ui/dialogs/ePopupType.h"

namespace e2e {
namespace {

// A level where every window of the game is open to the role.
constexpr int32_t kShotLevel = 40;
// A gold bag (held by a new role) for the item popup.
constexpr int32_t kHeldItem = 100200;

// The windows of the road into the game: opened after the others, as they
// may start that road again.
bool OfTheLoginRoad(WindowID id) {
  switch (id) {
    case WindowID::DefenceIndulgeWindow:
    case WindowID::AccountInfoWindow:
    case WindowID::AgreementWindow:
    case WindowID::LoginWindow:
    case WindowID::CreatingCharacterWindow:
    case WindowID::RealNameWindow:
    case WindowID::AnnouncementWindow:
    case WindowID::LoadingWindow:
    case WindowID::ConnectServerWindow:
    case WindowID::PrivacyWindow:
    case WindowID::TencentLoginWindow:
    case WindowID::OpenWindow:
      return true;
    default:
      return false;
  }
}

// Whether the game shows the top bar over the window, and in which mode.
std::optional<eMainTitle> TopBarOf(WindowID id) {
  switch (id) {
    case WindowID::MainWindow:
    case WindowID::OfflineWindow:
      return eMainTitle::Main;
    case WindowID::StageWindow:
    case WindowID::CharpterWindow:
    case WindowID::TowerWindow:
    case WindowID::InstanceWindow:
    case WindowID::InstancePropWindow:
    case WindowID::BagWindow:
    case WindowID::PetWindow:
    case WindowID::PlayerWindow:
    case WindowID::ShopWindow:
      return eMainTitle::Other;
    default:
      return std::nullopt;
  }
}

class WindowShotsTest : public BootedClientTest {
 protected:
  struct Shot {
    std::string label;
    WindowID id = WindowID::None;
    WindowArgs args;
  };

  static std::filesystem::path Folder() {
    if (const char* folder = std::getenv("WINDOW_SHOTS_DIR"); folder && *folder) return folder;
    return std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "sample-role";
  }

  // The first of the role's pieces of an equipment type.
  static std::shared_ptr<EquipSvrData> Piece(int32_t equiptype) {
    const auto pieces = DataManager::GetList<EquipSvrData>();
    if (!pieces) return nullptr;
    for (const EquipSvrData* piece : *pieces) {
      if (piece->EquipCsv && piece->EquipCsv->equiptype == equiptype) return std::make_shared<EquipSvrData>(*piece);
    }
    return nullptr;
  }
  static std::shared_ptr<PetSvrData> FirstPet() {
    const PetSvrData* pet = DataManager::Get<PetSvrData>();
    return pet ? std::make_shared<PetSvrData>(*pet) : nullptr;
  }
  static std::shared_ptr<StageSvrData> AdventureRecord() {
    const StageSvrData* begun = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
    auto record = begun ? std::make_shared<StageSvrData>(*begun) : std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Adventure;
    record->curStageId = 1001;
    record->continuNums = 1;
    DataManager::AddOrUpdateSvrData<StageSvrData>(record);
    return record;
  }

  // How each window is opened: with the role's own things where it shows one.
  std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    std::vector<Shot> loginRoad;
    for (WindowID id : AllWindowIDs()) {
      const std::string name(WindowIDName(id));
      if (!engine_->Components().Contains(name)) continue;
      Shot shot{name, id, {}};
      switch (id) {
        case WindowID::BagPopupWindow:
          shot.args = {kHeldItem, eBagPopup::Info};
          break;
        case WindowID::EquipDevelopWindow:
          shot.args = {Piece(1), int32_t{2}};
          break;
        case WindowID::EquipInfoWindow:
          shot.args = {Piece(1), int32_t{1}, int32_t{1}};
          break;
        case WindowID::EquipUpgradeWindow:
          shot.args = {Piece(3)};
          break;
        case WindowID::ArtifactWindow:
          shot.args = {Piece(2), int32_t{1}};
          break;
        case WindowID::PetInfoWindow:
          shot.args = {FirstPet()};
          break;
        case WindowID::PetDevelopWindow:
          shot.args = {int32_t{1}, FirstPet()};
          break;
        case WindowID::MonsterSourceWindow:
          shot.args = {int32_t{100010}};
          break;
        case WindowID::InstancePropWindow:
          shot.args = {DataManager::Get<StageCsvData>(RecordKey::Int(2001))};
          break;
        case WindowID::FightWindow:
          shot.args = {AdventureRecord()};
          break;
        case WindowID::FightResultWindow:
          shot.args = {int32_t{1001}, int32_t{1}, std::string("100001|500;100003|100;200103|1")};
          break;
        case WindowID::PopupWindow:
          // The got-items popup; the other views open through it below.
          continue;
        default:
          break;
      }
      (OfTheLoginRoad(id) ? loginRoad : shots).push_back(std::move(shot));
      // The other tabs whose rows show pictures.
      if (id == WindowID::BagWindow) shots.push_back({name + ".Items", id, {BagRules::kItemTab}});
      if (id == WindowID::CompetitionWindow) {
        shots.push_back({name + ".Challenge", id, {CompetitionWindow::kChallengeTab}});
      }
      if (id == WindowID::BossWindow) shots.push_back({name + ".Spread", id, {int32_t{2}}});
    }
    shots.insert(shots.end(), loginRoad.begin(), loginRoad.end());
    return shots;
  }

  // Opens the shot's window alone (with the top bar where the game shows
  // one), lets it settle and saves the frame.
  void Take(const Shot& shot) {
    Windows().CloseAllWindow();
    if (shot.id == WindowID::FightWindow) FightManager::Instance()->FightScene = eFightScene::PVE;
    if (shot.id == WindowID::MainTitleWindow) {
      ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
    }
    Window* window = Windows().OpenWindow(shot.id, shot.args);
    ASSERT_NE(window, nullptr) << shot.label;
    if (const auto bar = TopBarOf(shot.id)) Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(*bar)});
    // Until what the window asked the server for has come back (the waiting
    // window itself stays until closed).
    if (shot.id != WindowID::ConnectServerWindow) UntilNothingWaits();
    input_->StepFrames(3);
    SaveShot(shot.label);
    LookAtRows(shot.label, *window);
    ExpectLaidOut(shot.id, shot.label);
  }

  // The window's texts, controls, elements and panels kept apart.
  static void ExpectLaidOut(WindowID id, const std::string& label) {
    const Window* window = Windows().GetWindow(id);
    ASSERT_NE(window, nullptr) << label;
    const testsupport::WindowLayout layout(window->GetGameObject());
    EXPECT_EQ(layout.Faults(), "") << label;
    EXPECT_EQ(layout.BlankButtons(), "") << label;
    // The marquee runs over every window of the game once it is entered
    // (its window is made at the first broadcast, which the game sends then).
    const Window* marquee = Windows().GetWindow(WindowID::DrawMarqueeWindow);
    if (!OfTheLoginRoad(id) && marquee) {
      const engine::Transform* strip = marquee->GetTransform().Find("Strip");
      ASSERT_NE(strip, nullptr);
      EXPECT_EQ(layout.ShownUnder(engine::ui::RectUtility::ScreenRect(*strip->GetGameObject().GetRectTransform())), "")
          << label << ": under the marquee";
    }
  }

  void LookAtRows(const std::string& label, const Window& window) {
    for (const std::string& pair : rows_.Of(window.GetGameObject())) alike_.push_back(label + ": " + pair);
  }

  RowsAlike rows_;
  std::vector<std::string> alike_;

  void SaveShot(const std::string& label) {
    if (!renderer_) return;
    DrawFrame();
    EXPECT_TRUE(renderer_->SaveScreenshot(Folder() / (label + ".png"))) << label;
  }
};

TEST_F(WindowShotsTest, EveryWindowOpensOverASampleRoleFindsEveryPictureItAsksForAndTellsItsRowsApart) {
  if (!renderer_) {
    GTEST_SKIP() << "no font, nothing is drawn";
  }
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(server_->Roles().Update(userId_, [](sandbox::Role& role) { role.level = kShotLevel; }));
  ASSERT_TRUE(EnterGame());
  std::filesystem::create_directories(Folder());

  for (const Shot& shot : Shots()) {
    SCOPED_TRACE(shot.label);
    Take(shot);
    ASSERT_FALSE(HasFatalFailure());
    if (shot.id == WindowID::EmailWindow) {
      // The first mail opened, with its attachments.
      auto* mailbox = dynamic_cast<EmailWindow*>(Windows().GetWindow(WindowID::EmailWindow));
      ASSERT_TRUE(mailbox && !mailbox->ShownRows().empty());
      Tap(WindowID::EmailWindow, "Email/List/scroll_EmailElement/Viewport/Content/0/quill0");
      input_->StepFrames(3);
      SaveShot("EmailWindow.Mail");
      LookAtRows("EmailWindow.Mail", *mailbox);
      ExpectLaidOut(WindowID::EmailWindow, "EmailWindow.Mail");
      // Claimed, each attachment is marked got.
      Tap(WindowID::EmailWindow, "Email/Content/Attachment/grid_Btns/btn_Rec");
      UntilNothingWaits();
      Windows().CloseWindow(WindowID::PopupWindow);
      input_->StepFrames(3);
      SaveShot("EmailWindow.Claimed");
      LookAtRows("EmailWindow.Claimed", *mailbox);
      ExpectLaidOut(WindowID::EmailWindow, "EmailWindow.Claimed");
    }
    if (shot.id == WindowID::CompetitionWindow && shot.args.empty()) {
      // The arena king's details, as the server sends them (on the ranking tab).
      Tap(WindowID::CompetitionWindow, "Center/LabelRank/Master/Btns/Info");
      ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RankInfoWindow); })) << "no player details";
      input_->StepFrames(3);
      SaveShot("RankInfoWindow.King");
      LookAtRows("RankInfoWindow.King", *Windows().GetWindow(WindowID::RankInfoWindow));
      ExpectLaidOut(WindowID::RankInfoWindow, "RankInfoWindow.King");
    }
    if (shot.id == WindowID::BagWindow) {
      // The got-items popup of a reward of coins, a piece, a pet and gems.
      Windows().OpenGetProp({{100001, 5000}, {200103, 1}, {300001, 1}, {100301, 3}});
      input_->StepFrames(3);
      SaveShot("PopupWindow.GetProp");
      LookAtRows("PopupWindow.GetProp", *Windows().GetWindow(WindowID::PopupWindow));
      ExpectLaidOut(WindowID::PopupWindow, "PopupWindow.GetProp");
    }
  }
  EXPECT_THAT(ResourceManager::Instance()->MissingSprites(), ::testing::IsEmpty())
      << "pictures the windows asked for that the sample resources lack";
  EXPECT_THAT(alike_, ::testing::IsEmpty()) << "rows of one window that a player cannot tell apart";
}

}  // namespace
}  // namespace e2e
