/*
 * Checks how a JSON template becomes a tree of game objects, how a live tree is cloned, and how
 * resource lookups answer hits, misses and refused paths. The fixture registers TestLabel under
 * its name, so the template can ask for one, and the label records what it saw when it woke. The
 * instantiation and clone tests build from the shared Test/Panel template and then find parts by
 * path. Where warnings are part of the result, a LogCapture is in place before the call that
 * causes them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/PropertyReader.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

namespace engine::testing {
namespace {

// A component with designer data, a reference into its tree and a copy.
class TestLabel : public Behaviour {
 public:
  TestLabel() = default;
  // The copy takes the designer data, not the counters of the original.
  TestLabel(const TestLabel& other) : Behaviour(other), text(other.text), size(other.size), target(other.target) {}

  std::string text;
  int size = 0;
  Handle<GameObject> target;
  // Neither this nor awakes is in the copy constructor's list, so both start from their defaults
  // in a clone.
  bool readyAtAwake = false;
  int awakes = 0;

  void LoadProperties(const PropertyReader& properties) override {
    text = properties.String("text");
    // 14 is the fallback: the label on Extra, whose size is not a whole number, ends up with it.
    size = properties.Int("size", 14);
    target = properties.ObjectAt("target");
  }
  // The copy's target still refers to the original's object until RemapReferences swaps it for the
  // matching one in the new tree.
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<TestLabel>(*this); }
  void RemapReferences(const CloneMap& map) override { map.Remap(target); }

 protected:
  // readyAtAwake needs a text or a parent, so it stays false only for a label with no text on a
  // root object.
  void Awake() override {
    ++awakes;
    // The whole tree and every property exist before the first creation hook.
    readyAtAwake = !text.empty() || GetGameObject().GetTransform().Parent() != nullptr;
  }
};

class TemplateTest : public EngineTest {
 protected:
  // Registration comes before any test body asks for the panel; an unregistered type would be
  // warned about as unknown, as NoSuchComponent is.
  TemplateTest() { engine_->Components().Register<TestLabel>("TestLabel"); }

  const Template* Panel() { return Resources::Load<Template>("Test/Panel"); }
};

TEST_F(TemplateTest, InstantiatesTheTreeWithRectsComponentsAndProperties) {
  LogCapture log;
  const Template* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "p_TestPanel");

  GameObject& canvas = GameObject::Create("Canvas");
  // The canvas gets a size so that the window's own rect has something to be measured against: its
  // height must come out as the canvas's 1334.
  canvas.AddComponent<RectTransform>().SetSizeDelta({750, 1334});
  GameObject& window = Instantiate(*panel, &canvas.GetTransform());
  EXPECT_EQ(window.Name(), "p_TestPanel(Clone)");
  EXPECT_EQ(window.Layer(), 5);
  EXPECT_EQ(window.GetTransform().Parent(), &canvas.GetTransform());
  ASSERT_NE(window.GetRectTransform(), nullptr);
  EXPECT_FLOAT_EQ(window.GetRectTransform()->GetRect().height, 1334);

  Transform* content = window.GetTransform().Find("Info/Scroll View/Viewport/Content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(window.GetTransform().Find("Info")->GetGameObject().Tag(), "TeamPlayer");
  EXPECT_FLOAT_EQ(content->GetGameObject().GetRectTransform()->SizeDelta().x, 300);

  auto* label = window.GetComponent<TestLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "标题");
  EXPECT_EQ(label->size, 30);
  EXPECT_EQ(label->target.Get(), &content->GetGameObject());
  EXPECT_TRUE(label->readyAtAwake);
  EXPECT_EQ(label->awakes, 1);

  // Find also reaches inactive children, so the label can be examined although its Awake has not
  // run.
  GameObject& hidden = window.GetTransform().Find("Hidden")->GetGameObject();
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_EQ(hidden.GetComponent<TestLabel>()->awakes, 0) << "inactive parts wait for activation";
  EXPECT_FALSE(hidden.GetComponent<TestLabel>()->Enabled());

  GameObject& extra = window.GetTransform().Find("Extra")->GetGameObject();
  EXPECT_FLOAT_EQ(extra.GetTransform().LocalPosition().z, 3);
  EXPECT_FLOAT_EQ(extra.GetTransform().LocalScale().x, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Panel.json: p_TestPanel/Extra: unknown component type \"NoSuchComponent\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "p_TestPanel/Extra (TestLabel): \"size\" must be a whole number"));
  EXPECT_EQ(extra.GetComponent<TestLabel>()->size, 14);

  // Reported once per template, not once per copy.
  log.Clear();
  Instantiate(*panel);
  EXPECT_FALSE(log.Contains("NoSuchComponent"));
}

TEST_F(TemplateTest, ACloneOfALiveObjectCopiesItsStateAndPointsInsideItself) {
  GameObject& original = Instantiate(*Panel());
  // Both changes are made after instantiation, so the copy can only have them from the live object
  // and not from the template.
  original.GetComponent<TestLabel>()->text = "changed";
  original.GetTransform().Find("Extra")->GetGameObject().SetActive(false);

  GameObject& copy = Instantiate(original, Vector3{10, 20, 0}, Quaternion::Identity());
  EXPECT_EQ(copy.Name(), "p_TestPanel(Clone)(Clone)");
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, 10);
  auto* label = copy.GetComponent<TestLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "changed");
  EXPECT_EQ(label->awakes, 1) << "a copy wakes afresh";
  EXPECT_EQ(label->target.Get(), &copy.GetTransform().Find("Info/Scroll View/Viewport/Content")->GetGameObject());
  EXPECT_FALSE(copy.GetTransform().Find("Extra")->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(copy.GetTransform().Find("Info/Scroll View/Viewport/Content")->GetGameObject().GetRectTransform()->SizeDelta().y, 120);
}

TEST_F(TemplateTest, BadTemplatesAreReportedWithTheirFile) {
  LogCapture log;
  EXPECT_EQ(Template::FromText("x", "{ not json", "bad.json"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad.json: not valid JSON"));
  EXPECT_EQ(Template::FromText("x", R"({"active": true})", "nameless.json"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nameless.json"));

  // The child 3 is dropped, while B is kept and loses only its bad rect, so one child of the two
  // gets built.
  auto partial = Template::FromText("x", R"({"name": "A", "children": [3, {"name": "B", "rect": 1}]})", "partial.json");
  ASSERT_NE(partial, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "partial.json: A: a node must be an object"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "partial.json: A/B: \"rect\" must be an object"));
  GameObject& built = Instantiate(*partial);
  EXPECT_EQ(built.GetTransform().ChildCount(), 1);
}

TEST_F(TemplateTest, LoadsAreCachedMissesIncludedAndUnsafePathsRefused) {
  EXPECT_EQ(Panel(), Panel());
  // Asked for before the capture starts, so nothing this miss may log counts towards the five
  // below.
  EXPECT_EQ(Resources::Load<Template>("Test/Missing"), nullptr);

  LogCapture log;
  // Each path here must cost exactly one warning; asking again for the first one leaves the count
  // at 5.
  for (const char* path : {"../CMakeLists", "Test/../../x", "/etc/passwd", "C:/x", ""}) {
    EXPECT_EQ(Resources::Load<Template>(path), nullptr) << path;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
  EXPECT_EQ(Resources::Load<Template>("../CMakeLists"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u) << "a refused path is cached like any miss";
}

TEST_F(TemplateTest, MaterialsAreRenderStatesByName) {
  const Material* grey = Resources::Load<Material>("Material/Grey");
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->State(), RenderState::Grey);
  EXPECT_EQ(Resources::Load<Material>("Material/White")->State(), RenderState::White);
  // A name without a render state gives null, not a material with a default state.
  EXPECT_EQ(Resources::Load<Material>("Material/Gold"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("Test/NoPicture"), nullptr);
  EXPECT_EQ(Resources::LoadAll<Template>("Test").size(), 1u);
}

}  // namespace
}  // namespace engine::testing
