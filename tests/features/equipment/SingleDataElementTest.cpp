#include "features/equipment/SingleDataElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/stages/StageTables.h"
#include "ui/WindowFixture.h"

namespace {

// Stands for the development window: it keeps the lines chosen on it.
class ChooserWindow : public Window, public IAttributeChooser {
 public:
  // The window does not own the list; it writes into the fixture's, so tests can read choices
  // without reaching the window itself.
  explicit ChooserWindow(std::vector<SingleDataElement*>* chosen) : chosen_(chosen) {}
  void ChooseOneData(SingleDataElement* line) override { chosen_->push_back(line); }

 private:
  std::vector<SingleDataElement*>* chosen_;
};

// The name txtVal occurs twice: the outer one is the line's value, and the one under imgHole is
// the gem text. The distinct colours let a test tell whether a change of opacity touched the other
// channels.
constexpr const char* kLine = R"({ "name": "single1", "rect": { "sizeDelta": [300, 30] },
  "components": [ { "type": "Image" }, { "type": "SingleDataElement" } ],
  "children": [
    { "name": "txtTitle", "rect": { "anchoredPosition": [-75, 0], "sizeDelta": [150, 30] },
      "components": [ { "type": "Text", "color": [0.2, 0.4, 0.6, 1] } ] },
    { "name": "txtVal", "rect": { "anchoredPosition": [75, 0], "sizeDelta": [150, 30] },
      "components": [ { "type": "Text", "color": [0.8, 0.6, 0.4, 1] } ] },
    { "name": "Choose", "active": false, "rect": { "sizeDelta": [20, 20] }, "components": [ { "type": "Image" } ] },
    { "name": "imgHole", "rect": {}, "children": [
      { "name": "imgLocked", "rect": {}, "components": [ { "type": "Image" } ] },
      { "name": "txtVal", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] })";

class SingleDataElementTest : public ui_testing::WindowTest {
 protected:
  SingleDataElementTest() {
    // Classes are registered before any template using them is instantiated, and the window is
    // opened last because lines need its Center node as parent.
    RegisterEquipmentClasses(engine_->Components());
    engine_->Components().Register("ChooserWindow", [this] { return std::make_unique<ChooserWindow>(&chosen_); });
    DataManager::ReleaseStore();
    stagetest::LoadSampleTables({"attribute", "item"});
    AddWindow(WindowID::EquipDevelopWindow, eWindowLayer::Normal, "ChooserWindow");
    AddTemplate("UI/Element/c_Line", kLine);
    EXPECT_NE(Manager().OpenWindow(WindowID::EquipDevelopWindow), nullptr);
  }
  ~SingleDataElementTest() override { DataManager::ReleaseStore(); }

  // The object is renamed because taps address it by the path kHost plus "/Line". The component
  // comes from the template, so a template without it would leave nothing to return.
  SingleDataElement& Line(const char* path = "UI/Element/c_Line") {
    const auto* source = engine::Resources::Load<engine::Template>(path);
    EXPECT_NE(source, nullptr);
    engine::GameObject* host = engine::GameObject::Find(kHost);
    engine::GameObject& object = engine::Instantiate(*source, &host->GetTransform());
    object.SetName("Line");
    return *object.GetComponent<SingleDataElement>();
  }

  // Cutting the printed opacity to three characters turns 0.500000 into 0.5, so the expected
  // strings stay short.
  static std::string Seen(const SingleDataElement& line) {
    const auto alpha = [](const engine::ui::Text* text) { return text->GetColor().a; };
    return line.Title->GetText() + "|" + line.Val->GetText() + "|" + std::to_string(alpha(line.Title.Get())).substr(0, 3) +
           "|" + std::to_string(alpha(line.Val.Get())).substr(0, 3);
  }

  static constexpr const char* kHost = "UIRoot/UIWin/Normal/p_EquipDevelopWindow/Center";
  std::vector<SingleDataElement*> chosen_;
};

// One line goes through all the forms, so each must overwrite what the last one left: "got at a
// level" has to bring the opacity back from 0.5 to 1.0. Rates divide by 100, so attribute 22 at
// 350 reads 3.5%, while the flat attribute 23 keeps 350. An unknown attribute drops its number but
// keeps the suit progress.
TEST_F(SingleDataElementTest, EachFormWritesTitleValueAndOpacity) {
  SingleDataElement& line = Line();
  struct FormCase {
    const char* what;
    std::function<void(SingleDataElement&)> show;
    const char* seen;
  };
  const FormCase cases[] = {
      {"attribute and value", [](auto& l) { l.ShowData(22, 350); }, "闪避率：|3.5%|1.0|1.0"},
      {"a flat attribute", [](auto& l) { l.ShowData(23, 350); }, "生命恢复：|350|1.0|1.0"},
      {"no enchant", [](auto& l) { l.ShowData(0, 0); }, "无||1.0|1.0"},
      {"not got, unlocking at a level", [](auto& l) { l.ShowData(2, 40, false, 12); }, "攻击：|40(+12激活)|0.5|0.5"},
      {"not got, no level", [](auto& l) { l.ShowData(2, 40, false, 0); }, "攻击：|40|0.5|0.5"},
      {"got at a level", [](auto& l) { l.ShowData(2, 40, true, 12); }, "攻击：|40|1.0|1.0"},
      {"suit progress", [](auto& l) { l.ShowData(19, 300, false, std::string("2/4")); }, "暴击率：|3%(2/4)|0.5|0.5"},
      {"suit progress without a row", [](auto& l) { l.ShowData(99, 300, true, std::string("4/4")); }, "无|(4/4)|1.0|1.0"},
      {"a selectable line", [](auto& l) { l.ShowMagicRefine(1, 500); }, "生命：|500|1.0|1.0"},
      {"attribute and text", [](auto& l) { l.ShowData(1, std::string("满级")); }, "生命：|满级|1.0|1.0"},
      {"name and text", [](auto& l) { l.ShowData(std::string("评分"), std::string("12")); }, "评分：|12|1.0|1.0"},
      {"no name", [](auto& l) { l.ShowData(std::string(), std::string("4条随机品质属性")); }, "|4条随机品质属性|1.0|1.0"},
  };
  for (const FormCase& c : cases) {
    c.show(line);
    EXPECT_EQ(Seen(line), c.seen) << c.what;
  }
  // Only the alpha changes: the template's colours stay.
  line.ShowData(2, 40, false, 0);
  EXPECT_FLOAT_EQ(line.Title->GetColor().b, 0.6f);
  EXPECT_FLOAT_EQ(line.Val->GetColor().r, 0.8f);
}

// The value may sit inside the title or beside it under a Content node, and either layout must be
// found without the names of the main template.
TEST_F(SingleDataElementTest, PartsAreFoundUnderTheirOtherNames) {
  AddTemplate("UI/Element/c_Nested", R"({ "name": "n", "rect": {}, "components": [ { "type": "SingleDataElement" } ],
    "children": [ { "name": "Title", "rect": {}, "components": [ { "type": "Text" } ], "children": [
      { "name": "txt_Value", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] })");
  AddTemplate("UI/Element/c_Content", R"({ "name": "n", "rect": {}, "components": [ { "type": "SingleDataElement" } ],
    "children": [ { "name": "Content", "rect": {}, "children": [
      { "name": "Title", "rect": {}, "components": [ { "type": "Text" } ] },
      { "name": "Value", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] })");
  for (const char* path : {"UI/Element/c_Nested", "UI/Element/c_Content"}) {
    SingleDataElement& line = Line(path);
    ASSERT_TRUE(line.Title && line.Val) << path;
    line.ShowData(1, 7);
    EXPECT_EQ(line.Val->GetText(), "7") << path;
    EXPECT_FALSE(line.Choose()) << "a line without a marker is never chosen";
    // Has no marker to switch on, so the call just has to return without touching one.
    line.Choose(true);
  }
}

// ShowMagicRefine arms the tap. Each tap flips the choice, and the window hears only of the flip
// to chosen.
TEST_F(SingleDataElementTest, ASelectableLineTogglesAndTellsTheDevelopmentWindowWhenChosen) {
  SingleDataElement& line = Line();
  line.GetRectTransform()->SetAnchoredPosition({0, -300});
  const std::string path = std::string(kHost) + "/Line";
  line.ShowMagicRefine(2, 40);
  StepFrames();
  ASSERT_TRUE(input_->Tap(path));
  EXPECT_TRUE(line.Choose());
  ASSERT_EQ(chosen_.size(), 1u);
  EXPECT_EQ(chosen_[0], &line);
  ASSERT_TRUE(input_->Tap(path));
  EXPECT_FALSE(line.Choose());
  EXPECT_EQ(chosen_.size(), 1u) << "deselecting tells nobody";

  line.ShowData(2, 40);
  // The tap still lands on the line, whose image remains, but it no longer changes the choice
  // because ShowData took the selection away.
  ASSERT_TRUE(input_->Tap(path));
  EXPECT_FALSE(line.Choose()) << "another form drops the selection tap";
}

// The number selects the state: 0 is a drilled hole without a gem, -1 a hole not yet drilled, and
// a gem's item id shows that item's name. The icon is hidden only for the empty hole.
TEST_F(SingleDataElementTest, AGemHoleShowsItsState) {
  SingleDataElement& line = Line();
  line.ShowDiamond(0);
  EXPECT_FALSE(line.holeIcon->GetGameObject().ActiveSelf());
  EXPECT_EQ(line.gemVal->GetText(), "未镶嵌");
  line.ShowDiamond(-1);
  EXPECT_TRUE(line.holeIcon->GetGameObject().ActiveSelf());
  EXPECT_EQ(line.gemVal->GetText(), "未打孔");
  line.ShowDiamond(100302);
  EXPECT_TRUE(line.holeIcon->GetGameObject().ActiveSelf());
  EXPECT_EQ(line.gemVal->GetText(), "攻击宝石");
  EXPECT_EQ(line.Title->GetText(), "") << "the hole form leaves the title alone";
}

}  // namespace
