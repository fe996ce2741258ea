/*
 * Checks the view of a single fighter: floating texts, HP bar, buff icons, flashes, skill effects
 * and models. OpenStill opens a real battle screen and stops its replay, after which the tests
 * change the Fighter's data and call the view's methods directly. The view reads HP and buffs from
 * the Fighter when it is told to show something, so a test sets the data first. Advance then moves
 * the clock to just before or after the moment when a text, flash or effect should change.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "battle/screen/BattleScreenFixture.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ui/Image.h"

namespace battlescreen {
namespace {

// The views of an opened battle screen, with the replay stopped so that the
// test alone drives them.
class FighterElementTest : public BattleScreenTest {
 protected:
  FighterElementTest() {
    AddMonster(10101, 420, 42);
    AddStage(1002, 2, "10101");
  }
  // To be called after a test has set its tables and user data, because names and models are built
  // while the window opens.
  void OpenStill() {
    window_ = Open(Record(2, 1002));
    ASSERT_NE(window_, nullptr);
    // Clearing the flag and stopping both views' routines belong together: an attack begun during
    // opening could otherwise still land in the middle of a test.
    manager_->InFight = false;
    window_->Stage().Controls().Monster->StopAllRoutines();
    window_->Stage().Controls().Player->StopAllRoutines();
    // At scale 1, the seconds given to Advance equal the seconds of the animations.
    engine::Time::SetTimeScale(1.0f);
  }
  // Tells apart a text object that was never made ("none") from one that was made and switched off
  // again ("hidden").
  static std::string FloatingText(const engine::Handle<engine::GameObject>& floating) {
    if (!floating) return "none";
    if (!floating->ActiveSelf()) return "hidden";
    return floating->GetTransform().Find("Text")->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
  }
  // The image sits on the model's first child, not on the model itself.
  static engine::RenderState Flash(const engine::Handle<engine::GameObject>& model) {
    return model->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::ui::Image>()->GetRenderState();
  }

  // Null until OpenStill has run.
  FightWindow* window_ = nullptr;
};

TEST_F(FighterElementTest, ShowsHitsHealsAndDodgesWithTheirTexts) {
  OpenStill();
  FighterElement& view = *window_->Stage().Controls().Monster;
  // Set behind the view's back. The bar reads 400/420 after the dodge, so even a dodge refreshes
  // it, and the number comes from curHp and not from the hit.
  window_->State().MonsterFighter[0]->curHp = 400;
  view.ShowHurtText({eHurtType::Doge, -1}, true);
  EXPECT_EQ(FloatingText(view.dogeHurt), "闪避");
  // A dodge must not create the effect of being hit.
  EXPECT_FALSE(view.attackedEf);
  EXPECT_EQ(TextOf(view.fighterHpVal), "400/420");

  view.ShowHurtText({eHurtType::General, 50}, true);
  EXPECT_EQ(FloatingText(view.normalHurt), "-50");
  ASSERT_TRUE(view.attackedEf);
  EXPECT_TRUE(view.attackedEf->ActiveSelf());
  view.ShowHurtText({eHurtType::Crite, 90}, false);
  EXPECT_EQ(FloatingText(view.critHurt), "-90");
  view.ShowDotText({eHurtType::Heal, 20});
  ASSERT_EQ(view.healHurt.size(), 1u);
  EXPECT_EQ(FloatingText(view.healHurt[0]), "+20");
  view.ShowDotText({eHurtType::Dot, 7});
  EXPECT_EQ(FloatingText(view.dotHurt), "-7");
  // Damage over time has a text object of its own, so the -50 of the earlier hit is still readable
  // beside the -7.
  EXPECT_EQ(FloatingText(view.normalHurt), "-50");

  // Each text lives for one play of its animation (0.8 s).
  Advance(0.9);
  EXPECT_EQ(FloatingText(view.normalHurt), "hidden");
  EXPECT_EQ(FloatingText(view.dotHurt), "hidden");
  EXPECT_FALSE(view.attackedEf->ActiveSelf());
}

// The first hit shows at once, the second after 0.2 s and the third 0.1 s later. The clock
// therefore stops at 0.19, 0.21 and 0.31 s.
TEST_F(FighterElementTest, StaggersTheLaterHitsOfASkillInTextsOfTheirOwn) {
  OpenStill();
  FighterElement& view = *window_->Stage().Controls().Monster;
  view.ShowSkillHurt({eHurtType::General, 10}, true);
  // Lowered after the first hit was shown, so that the moment at which the bar picks up the new
  // value can be seen.
  window_->State().MonsterFighter[0]->curHp = 300;
  view.ShowContinueAtk({{eHurtType::General, 11}, {eHurtType::General, 12}});
  Advance(0.19);
  EXPECT_TRUE(view.listHurts.empty());
  Advance(0.02);
  ASSERT_EQ(view.listHurts.size(), 1u);
  EXPECT_EQ(FloatingText(view.listHurts[0]), "-11");
  // The bar waits for the last hit: it still shows the old HP with the second text and changes to
  // 300/420 with the third.
  EXPECT_EQ(TextOf(view.fighterHpVal), "420/420");
  Advance(0.1);
  ASSERT_EQ(view.listHurts.size(), 2u);
  EXPECT_EQ(FloatingText(view.listHurts[1]), "-12");
  // Later hits get a new object each, so no earlier number is overwritten.
  EXPECT_EQ(FloatingText(view.listHurts[0]), "-11");
  EXPECT_EQ(FloatingText(view.normalHurt), "-10");
  EXPECT_EQ(TextOf(view.fighterHpVal), "300/420");
}

TEST_F(FighterElementTest, DrawsTheFirstSixBuffsWithIconsBuffsFirst) {
  OpenStill();
  FighterElement& view = *window_->Stage().Controls().Monster;
  battletest::SkillBook book;
  const SkillCsvData& withIcon = book.Add(battletest::Skill(1));
  // A copy of the row, so that clearing its icon leaves withIcon as it is.
  auto noIcon = std::make_shared<SkillCsvData>(*book.Rows().at(1));
  noIcon->bufficon.clear();
  Fighter& fighter = *window_->State().MonsterFighter[0];
  // The turn count doubles as a label for each entry. The entries point into book and noIcon,
  // which must therefore live until RefreshBuffIcon has read them.
  for (int turns = 1; turns <= 4; ++turns) fighter.listBuff.push_back({1, &withIcon, 1, 0, turns});
  fighter.listDeBuff.push_back({2, noIcon.get(), 2, 0, 9});
  for (int turns = 5; turns <= 8; ++turns) fighter.listDeBuff.push_back({3, &withIcon, 2, 0, turns});
  view.RefreshBuffIcon();
  std::vector<std::string> shown;
  for (const auto& slot : view.listBuff) {
    if (slot->ActiveSelf()) {
      shown.push_back(slot->GetTransform().Find("Text")->GetGameObject().GetComponent<engine::ui::Text>()->GetText());
    }
  }
  // Buffs 1 to 4 come first. The debuff with 9 turns has no icon and takes no slot, so 5 and 6
  // fill the last two, and 7 and 8 find no room.
  EXPECT_EQ(shown, (std::vector<std::string>{"（1）", "（2）", "（3）", "（4）", "（5）", "（6）"}));
}

TEST_F(FighterElementTest, AHitFlashesTheTargetButASkillOnOneselfDoesNot) {
  OpenStill();
  FighterElement& monster = *window_->Stage().Controls().Monster;
  FighterElement& player = *window_->Stage().Controls().Player;
  bool landed = false;
  // The callback runs when the blow lands, at 0.5 s. It holds landed by reference, so landed must
  // outlive the Advance below.
  monster.BeginAtk([&] { landed = true; }, *window_->State().playerFighter, true);
  EXPECT_TRUE(monster.fightAtkObj->ActiveSelf());
  // The attack model replaces the idle one during the blow; the two are not shown together.
  EXPECT_FALSE(monster.fightIdleObj->ActiveSelf());
  Advance(0.51);
  EXPECT_TRUE(landed);
  EXPECT_EQ(Flash(player.fightIdleObj), engine::RenderState::White);
  // The flash is short: white at 0.51 s and gone by 0.61 s.
  Advance(0.1);
  EXPECT_EQ(Flash(player.fightIdleObj), engine::RenderState::Normal);

  // The skill's target is the monster's own fighter, so at the time when a hit would flash,
  // neither of its models may change.
  monster.ShowUseSkill(*window_->State().MonsterFighter[0], "自愈", nullptr);
  EXPECT_EQ(monster.useSkillEf->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::ui::Text>()->GetText(),
            "自愈");
  Advance(0.51);
  EXPECT_EQ(Flash(monster.fightIdleObj), engine::RenderState::Normal);
  EXPECT_EQ(Flash(monster.fightAtkObj), engine::RenderState::Normal);
}

TEST_F(FighterElementTest, SkillEffectsRemoveThemselvesAndAMissingOneIsLogged) {
  OpenStill();
  FighterElement& view = *window_->Stage().Controls().Monster;
  engine::LogCapture log;
  // Logging is a static switch, so it is turned on just for the calls whose messages are counted
  // and off again afterwards.
  Debuger::EnableLog = true;
  const int children = view.fighterIcon->ChildCount();
  view.ShowSkillEffect("nosuch");
  view.ShowSkillEffect("nosuch");
  size_t errors = 0;
  // The comparison adds 1 for a line holding the message and 0 otherwise. Two calls must give two
  // errors: a missing effect is reported every time, not just once.
  for (const auto& line : log.Lines()) errors += line.message.find("技能效果 nosuch 为空！") != std::string::npos;
  Debuger::EnableLog = false;
  EXPECT_EQ(errors, 2u);
  EXPECT_EQ(view.fighterIcon->ChildCount(), children);
  view.ShowSkillEffect("ef_skill");
  EXPECT_EQ(view.fighterIcon->ChildCount(), children + 1);
  // After 0.7 s the effect has removed its object, so the child count is back at the starting
  // value.
  Advance(0.7);
  EXPECT_EQ(view.fighterIcon->ChildCount(), children);
}

TEST_F(FighterElementTest, ADeifiedPlayerShowsTheDeifyRankAndTheWornSkinsDeifyModel) {
  // The view builds a template path from the skin's folder: zl/shenjiang gives
  // Art/Char/zl/shenjiang/shenjiang_back_idle, and the same with _back_atk.
  AddTemplate("Art/Char/zl/shenjiang/shenjiang_back_idle",
              R"({ "name": "shenjiang_back_idle", "rect": {}, "children": [ { "name": "Body", "rect": {},
                   "components": [ { "type": "Image" } ] } ] })");
  AddTemplate("Art/Char/zl/shenjiang/shenjiang_back_atk",
              R"({ "name": "shenjiang_back_atk", "rect": {}, "children": [ { "name": "Body", "rect": {},
                   "components": [ { "type": "Image" },
                     { "type": "Animator", "clips": [ { "name": "shenjiang_back_atk", "length": 0.8 } ] } ] } ] })");
  // The row holds two model folders, zl/chaotian for the ordinary look and zl/shenjiang for the
  // deified one.
  AddRow<SkinCsvData>("1,1,1,朝天,zl/chaotian,icon,,,,,zl/shenjiang,");
  auto skin = std::make_shared<SkinSvrData>();
  skin->Id = 1;
  skin->SkinCsv = DataManager::Get<SkinCsvData>(RecordKey::Int(1));
  skin->isWear = true;
  DataManager::AddOrUpdateSvrData<SkinSvrData>(skin);
  // Set before OpenStill. A level above 0 puts the deify rank in the name in place of the ordinary
  // level and selects the second folder.
  user_->deifylevel = 3;
  OpenStill();
  EXPECT_EQ(TextOf(window_->Stage().Controls().Player->fighterName), "封神3  玩家");
  EXPECT_EQ(window_->Stage().Controls().Player->fightIdleObj->Name(), "shenjiang_back_idle");
  EXPECT_EQ(window_->Stage().Controls().Player->fightAtkObj->Name(), "shenjiang_back_atk");
}

}  // namespace
}  // namespace battlescreen
