// The battle screen as the player sees it, drawn through the renderer's
// offscreen path with the real templates, placeholder art and font, and read
// back by pixels: the HP bar's fill follows the HP, and the name line and a
// damage number stand out where the fighters' models are. The frame is also
// saved under the build folder (screenshots/battle/) for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/BootServices.h"
#include "battle/BattleTestSupport.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/BattleScreenClasses.h"
#include "battle/screen/FightWindow.h"
#include "battle/screen/FighterElement.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/Time.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderFixture.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "support/OffscreenDrawing.h"
#include "support/SampleTables.h"
#include "ui/GameUi.h"
#include "ui/windows/WindowManager.h"

namespace battlescreen {
namespace {

using engine::sdl::testing::Picture;
using engine::sdl::testing::Rgb;

constexpr int32_t kFirstStage = 1001;
constexpr double kFrame = 1.0 / 60.0;
// How far apart two pictures' pixels must be to count as changed.
constexpr int kChanged = 60;

class SilentSender final : public INetSender {
 public:
  bool Send(int32_t, int32_t, std::span<const uint8_t>) override { return true; }
};

bool Differ(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) > kChanged || std::abs(a.g - b.g) > kChanged || std::abs(a.b - b.b) > kChanged;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class BattleShotTest : public ::testing::Test {
 protected:
  BattleShotTest() {
    engine_ = testsupport::MakeDrawingEngine(clock_, drawing_);
    renderer_ = drawing_.Renderer();
    RegisterGameUiClasses(engine_->Components());
    RegisterBattleScreenClasses(engine_->Components());
    NetAPI::SetSender(&sender_);
    DataManager::ReleaseStore();
    BootServices services = BootServices::Current();
    AddGameUiServices(services);
    BootServices::Install(std::move(services));
  }

  ~BattleShotTest() override {
    BootServices::Install({});
    NetAPI::SetSender(nullptr);
    DataManager::ReleaseStore();
    engine::Time::SetTimeScale(1.0f);
    engine_.reset();
  }

  // The first adventure stage for a named player of level 1, as the chapter
  // window opens it.
  FightWindow* OpenFirstStage() {
    testsupport::LoadWholeSampleWorld();
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    user->level = 1;
    user->Name = "晨光勇者";
    DataManager::AddOrUpdateSvrData<UserInfoData>(user);
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Adventure;
    record->curStageId = kFirstStage;
    record->continuNums = 1;
    DataManager::AddOrUpdateSvrData<StageSvrData>(record);
    FightManager::Instance()->FightScene = eFightScene::PVE;
    FightManager::Instance()->pVEType = ePVEType::Adventure;
    return dynamic_cast<FightWindow*>(WindowManager::GetSingleton()->OpenWindow(WindowID::FightWindow, {record}));
  }

  bool FramesUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrame) {
      if (done()) return true;
      clock_.Advance(kFrame);
      engine_->Step();
    }
    return done();
  }

  // Draws the scene as it stands, without moving time, and reads it back.
  Picture Draw() {
    engine_->Step();
    return Picture(renderer_->CaptureFrame());
  }

  // The pixels in the rect that change when the object is hidden; with
  // darkOnly, only those it turns dark (an outline on a light ground).
  int ChangedWithout(engine::GameObject& object, const engine::Rect& area, bool darkOnly = false) {
    const Picture shown = Draw();
    object.SetActive(false);
    const Picture hidden = Draw();
    object.SetActive(true);
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
        const Rgb with = shown.At(static_cast<float>(x), static_cast<float>(y));
        const bool dark = with.r + with.g + with.b < 120;
        if (Differ(with, hidden.At(static_cast<float>(x), static_cast<float>(y))) && (!darkOnly || dark)) ++count;
      }
    }
    return count;
  }

  static engine::Rect ScreenRect(const engine::GameObject& object) {
    return engine::ui::RectUtility::ScreenRect(*object.GetRectTransform());
  }

  // The filled length of an HP bar, measured along a row near its bottom
  // edge, below the digits written over it.
  static float FilledLength(const Picture& picture, const engine::Rect& bar) {
    const float y = bar.y + 2;
    int filled = 0;
    for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.xMax()); ++x) {
      const Rgb pixel = picture.At(static_cast<float>(x), y);
      if (pixel.r > 150 && pixel.g < 90 && pixel.b < 90) ++filled;
    }
    return static_cast<float>(filled);
  }

  battletest::RandomScope<battletest::ConstantSource> random_;
  engine::ManualClock clock_;
  testsupport::OffscreenDrawing drawing_;
  engine::sdl::SdlRenderer* renderer_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  SilentSender sender_;
};

TEST_F(BattleShotTest, TheHpBarFollowsTheHpAndTheTextsStandOutOverTheModels) {
  ASSERT_TRUE(drawing_.Ok()) << drawing_.Error();
  FightWindow* window = OpenFirstStage();
  ASSERT_NE(window, nullptr);
  FighterElement* monster = window->Stage().Controls().Monster.Get();
  FighterElement* player = window->Stage().Controls().Player.Get();
  ASSERT_TRUE(monster && player);

  // Before the first blow both bars are full.
  const Picture opening = Draw();
  for (FighterElement* view : {monster, player}) {
    const engine::Rect bar = ScreenRect(view->fighterHp->GetGameObject());
    EXPECT_NEAR(FilledLength(opening, bar), bar.width, 2) << view->GetGameObject().Name();
  }

  // The player's first blow that lands on the monster.
  const auto hit = [&] {
    const Fighter* shown = monster->curFighter();
    return shown && shown->curHp < shown->fighterData.Hp && monster->normalHurt &&
           monster->normalHurt->ActiveInHierarchy();
  };
  ASSERT_TRUE(FramesUntil(hit, 30)) << "no blow landed on the monster";
  const Fighter& target = *monster->curFighter();
  const float fraction = static_cast<float>(target.curHp) / static_cast<float>(target.fighterData.Hp);
  ASSERT_LT(fraction, 0.99f);

  const std::filesystem::path folder = std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "battle";
  std::filesystem::create_directories(folder);
  engine_->Step();
  EXPECT_TRUE(renderer_->SaveScreenshot(folder / "first_blow.png"));

  const Picture struck = Draw();
  const engine::Rect bar = ScreenRect(monster->fighterHp->GetGameObject());
  EXPECT_NEAR(FilledLength(struck, bar), fraction * bar.width, 3) << "the fill follows " << target.curHp << "/"
                                                                  << target.fighterData.Hp;

  // The damage number stands over the monster's model and shows on it.
  engine::GameObject& model = *monster->fightIdleObj;
  engine::Transform* numberText = monster->normalHurt->GetTransform().Find("Text");
  ASSERT_NE(numberText, nullptr);
  engine::GameObject& number = numberText->GetGameObject();
  const engine::Rect numberRect = ScreenRect(number);
  ASSERT_TRUE(Overlap(numberRect, ScreenRect(model)));
  EXPECT_GT(ChangedWithout(number, numberRect), 150) << "the number does not show over the model";
  EXPECT_GT(ChangedWithout(number, numberRect, true), 40) << "the number has no dark outline on the light model";

  // The name lines and HP bars of both views show, and no model reaches them.
  for (FighterElement* view : {monster, player}) {
    SCOPED_TRACE(view->GetGameObject().Name());
    engine::GameObject& name = view->fighterName->GetGameObject();
    const engine::Rect hpBar = ScreenRect(view->fighterHp->GetGameObject());
    EXPECT_GT(ChangedWithout(name, ScreenRect(name)), 100) << "the name line does not show";
    for (FighterElement* other : {monster, player}) {
      engine::GameObject& otherModel = *other->fightIdleObj;
      EXPECT_EQ(ChangedWithout(otherModel, ScreenRect(name)), 0) << "a model covers the name line";
      EXPECT_FALSE(Overlap(ScreenRect(otherModel), hpBar)) << "a model reaches the HP bar";
    }
  }

  // The won fight's progress text keeps off the player's name line and bar.
  const auto won = [&] {
    return window->Ending().Controls().winTips && window->Ending().Controls().winTips->ActiveInHierarchy();
  };
  ASSERT_TRUE(FramesUntil(won, 300)) << "the first fight was not won";
  engine::Transform* tipsText = window->Ending().Controls().winTips->GetTransform().Find("Text");
  ASSERT_NE(tipsText, nullptr);
  const engine::Rect tips = ScreenRect(tipsText->GetGameObject());
  EXPECT_FALSE(Overlap(tips, ScreenRect(player->fighterHp->GetGameObject())));
  EXPECT_FALSE(Overlap(tips, ScreenRect(player->fighterName->GetGameObject())));
  engine_->Step();
  EXPECT_TRUE(renderer_->SaveScreenshot(folder / "fight_won.png"));
}

}  // namespace
}  // namespace battlescreen
