/*
 * Counts layout rebuilds per root to check that a change inside one column rebuilds that column
 * and leaves its twin alone. The fixture builds both columns and a loose text from JSON and steps
 * frames until the layout is at rest. Tests then read a root's rebuild count, change an object,
 * step the input driver's frames and read the count again. The changes wait for a stepped frame,
 * so a count or position read before stepping would still be the old one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

// One column of three rows (a layout element, a text, an image), laid out
// by its vertical group, with heights from the rows.
std::string Column(const std::string& name, float x) {
  // The position is spliced in as decimal text, -200 becoming "-200.000000", which JSON still
  // reads as a number.
  return R"({ "name": ")" + name + R"(", "rect": { "anchoredPosition": [)" + std::to_string(x) +
         R"(, 0], "sizeDelta": [300, 600] },
      "components": [ { "type": "VerticalLayoutGroup", "childControlHeight": true,
          "childForceExpandHeight": false, "childForceExpandWidth": false } ],
      "children": [
        { "name": "Row", "rect": { "sizeDelta": [100, 50] },
          "components": [ { "type": "LayoutElement", "preferredHeight": 50 } ] },
        { "name": "Label", "rect": { "sizeDelta": [100, 20] },
          "components": [ { "type": "Text", "text": "hi", "fontSize": 20 } ] },
        { "name": "Picture", "rect": { "sizeDelta": [100, 50] }, "components": [ { "type": "Image" } ] } ] })";
}

// Two independent columns A and B and a loose text outside any layout.
class LayoutDirtyTest : public testing::UiTest {
 protected:
  void SetUp() override {
    const std::string json = R"({ "name": "Canvas", "rect": { "sizeDelta": [750, 1334] },
        "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
        "children": [ )" + Column("A", -200) + ", " + Column("B", 200) + R"(,
          { "name": "Loose", "rect": { "anchoredPosition": [0, 500], "sizeDelta": [200, 40] },
            "components": [ { "type": "Text", "text": "loose" } ] } ] })";
    scene_ = Template::FromText("test/LayoutDirty", json);
    ASSERT_NE(scene_, nullptr);
    // The root must carry this name because Object() looks it up as "Canvas" before walking the
    // rest of the path.
    Instantiate(*scene_).SetName("Canvas");
    // Lets the first layout finish, so that its rebuilds are not counted against the change a test
    // makes.
    input_->StepFrames(3);
  }

  // Hidden objects too.
  static GameObject& Object(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* found = canvas ? canvas->GetTransform().Find(path) : nullptr;
    // A reference has no empty value and ASSERT_ macros need a void function, so a mistyped path
    // ends the test with an exception that names it.
    if (!found) throw std::runtime_error("no object at " + path);
    return found->GetGameObject();
  }
  static int Rebuilds(const std::string& root) {
    return CanvasUpdateRegistry::Current()->RebuildCount(*Object(root).GetRectTransform());
  }
  // Y grows upward here, so a row pushed further down its column gives a smaller value.
  static float Top(const std::string& path) { return Object(path).GetRectTransform()->AnchoredPosition().y; }

  std::unique_ptr<Template> scene_;
};

const Sprite& Tall() {
  // Static because the image is handed a pointer to it, which has to outlive the call that sets
  // it.
  static const Sprite sprite("Art/Icon/tall", "tall", {}, 64, 90);
  return sprite;
}

TEST_F(LayoutDirtyTest, EachLayoutInputRebuildsItsOwnRootAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(LayoutDirtyTest&)> change;
  };
  // The cases share one scene and run in order, so their changes pile up. "A row shown again"
  // changes something only because the case before it hid that row, and a case moved or removed
  // can turn a later one into no change at all.
  const Case cases[] = {
      {"a layout element's height", [](auto&) { Object("A/Row").GetComponent<LayoutElement>()->SetPreferredHeight(80); }},
      {"a text", [](auto&) { Object("A/Label").GetComponent<Text>()->SetText("a text long enough to wrap twice"); }},
      {"a font size", [](auto&) { Object("A/Label").GetComponent<Text>()->SetFontSize(30); }},
      {"an image's sprite", [](auto&) { Object("A/Picture").GetComponent<Image>()->SetSprite(&Tall()); }},
      {"a row's size", [](auto&) { Object("A/Row").GetRectTransform()->SetSizeDelta({150, 50}); }},
      {"a row's scale", [](auto&) { Object("A/Row").GetTransform().SetLocalScale({2, 2, 1}); }},
      {"a row hidden", [](auto&) { Object("A/Row").SetActive(false); }},
      {"a row shown again", [](auto&) { Object("A/Row").SetActive(true); }},
      {"the rows reordered", [](auto&) { Object("A/Picture").GetTransform().SetAsFirstSibling(); }},
      {"a row added", [](auto&) { GameObject::Create("Extra", &Object("A").GetTransform()).AddComponent<RectTransform>(); }},
      {"a layout element disabled", [](auto&) { Object("A/Row").GetComponent<LayoutElement>()->SetEnabled(false); }},
      {"the group's spacing", [](auto&) { Object("A").GetComponent<VerticalLayoutGroup>()->SetSpacing(12); }},
      {"the group's own size", [](auto&) { Object("A").GetRectTransform()->SetSizeDelta({320, 600}); }},
  };
  for (const Case& c : cases) {
    // Both counts are read anew for each case, since A's total keeps growing through the table.
    const int a = Rebuilds("A");
    const int b = Rebuilds("B");
    c.change(*this);
    input_->StepFrames(3);
    // Asks for at least one rebuild and not an exact number, while B must match its count exactly.
    EXPECT_GT(Rebuilds("A"), a) << c.what;
    EXPECT_EQ(Rebuilds("B"), b) << c.what;
    // Settled: idle frames rebuild nothing.
    const int settled = Rebuilds("A");
    input_->StepFrames(3);
    EXPECT_EQ(Rebuilds("A"), settled) << c.what;
    EXPECT_EQ(Rebuilds("B"), b) << c.what;
  }
}

TEST_F(LayoutDirtyTest, TheRebuildPlacesTheRowsAnewInTheSameFrame) {
  const float label = Top("A/Label");
  Object("A/Row").GetComponent<LayoutElement>()->SetPreferredHeight(80);
  input_->StepFrames();
  // The layout element above the label grew from 50 to 80, so the label moves down by 30.
  EXPECT_FLOAT_EQ(Top("A/Label"), label - 30);
  Object("A/Row").SetActive(false);
  input_->StepFrames();
  // Measured from the first position, not the last: with the 50 high row gone the label rises by
  // 50, which is 80 above where the previous step left it.
  EXPECT_FLOAT_EQ(Top("A/Label"), label + 50);
  // A's starting value serves for B because both columns come from the same template text and
  // differ only in x.
  EXPECT_FLOAT_EQ(Top("B/Label"), label) << "B keeps its rows";
}

TEST_F(LayoutDirtyTest, ChangesOutsideEveryLayoutAndIdleFramesRebuildNothing) {
  const int a = Rebuilds("A");
  const int b = Rebuilds("B");
  // Idle frames and harmless changes share one pair of counts, so a rebuild in either stretch
  // fails the checks at the end.
  input_->StepFrames(5);
  Object("Loose").GetComponent<Text>()->SetText("still loose");
  Object("Loose").GetRectTransform()->SetSizeDelta({300, 40});
  Object("A/Row").GetRectTransform()->SetAnchoredPosition({0, 40});  // a move is no layout input
  // Colour alters how the text is drawn but not its size, unlike the text and font size cases
  // above.
  Object("A/Label").GetComponent<Text>()->SetColor({1, 0, 0, 1});
  input_->StepFrames(3);
  EXPECT_EQ(Rebuilds("A"), a);
  EXPECT_EQ(Rebuilds("B"), b);
}

}  // namespace
}  // namespace engine::ui
