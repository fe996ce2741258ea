#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using Kind = TextEdit::Kind;

// Two fields and a patch of background to tap away from them. Texts are 400
// wide at size 20, so with the fake metrics a narrow character is 10 units
// and a Chinese one 20.
constexpr const char* kForm = R"({
  "name": "Form", "rect": { "sizeDelta": [750, 1334] }, "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Away", "rect": { "anchoredPosition": [0, -400], "sizeDelta": [200, 100] },
      "components": [ { "type": "Image" } ] },
    { "name": "Name", "rect": { "anchoredPosition": [0, 200], "sizeDelta": [420, 60] },
      "components": [ { "type": "Image" },
                      { "type": "InputField", "characterLimit": 6, "textComponent": "Name/Text" } ],
      "children": [ { "name": "Text", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0] },
        "components": [ { "type": "Text", "fontSize": 20, "alignment": "MiddleLeft", "color": [0.2, 0.3, 0.4, 1],
                          "raycastTarget": false } ] } ] },
    { "name": "Notes", "rect": { "anchoredPosition": [0, 0], "sizeDelta": [420, 200] },
      "components": [ { "type": "Image" },
                      { "type": "InputField", "lineType": "MultiLineNewline", "textComponent": "Notes/Text" } ],
      "children": [ { "name": "Text", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0] },
        "components": [ { "type": "Text", "fontSize": 20, "raycastTarget": false } ] } ] }
  ] })";

class InputFieldTest : public testing::UiTest {
 protected:
  void SetUp() override {
    form_ = Template::FromText("Form", kForm);
    ASSERT_NE(form_, nullptr);
    Instantiate(*form_).SetName("Form");
    input_->StepFrames();
  }

  static InputField& Field(const std::string& name) {
    return *GameObject::Find("Form/" + name)->GetComponent<InputField>();
  }
  static Text& Label(const std::string& name) {
    return *GameObject::Find("Form/" + name + "/Text")->GetComponent<Text>();
  }
  // The caret's bar as the player sees it: shown, and where its centre line
  // stands from the left edge of the text.
  static bool CaretShown(InputField& field) {
    GameObject* caret = field.CaretObject();
    return caret && caret->ActiveInHierarchy();
  }
  static float CaretX(InputField& field) {
    return field.CaretObject()->GetRectTransform()->AnchoredPosition().x + InputCaret::kWidth / 2;
  }

  // The engine's end also ends a focused field's edit: it goes before the
  // listeners' data does.
  void TearDown() override {
    input_.reset();
    engine_.reset();
  }

  std::unique_ptr<Template> form_;
  std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, KeysEditAtTheCaretByCharactersAndTheCaretFollows) {
  InputField& name = Field("Name");
  std::vector<std::string> changes;
  name.OnValueChanged().AddListener([&](const std::string& text) { changes.push_back(text); });
  ASSERT_TRUE(input_->Tap("Form/Name"));
  ASSERT_TRUE(name.IsFocused());
  ASSERT_TRUE(CaretShown(name));
  EXPECT_EQ(CaretX(name), 0);

  input_->Type("ab中d");
  EXPECT_EQ(name.CaretPosition(), 4u);
  EXPECT_EQ(CaretX(name), 50);  // 10 + 10 + 20 + 10

  // A typo fixed with the arrows: "ab中d" to "ab中cd" to "a中cd".
  input_->Keys({Kind::Left});
  EXPECT_EQ(CaretX(name), 40);
  input_->Type("c");
  EXPECT_EQ(name.GetText(), "ab中cd");
  input_->Keys({Kind::Left, Kind::Left, Kind::Backspace});
  EXPECT_EQ(name.GetText(), "a中cd");
  EXPECT_EQ(name.CaretPosition(), 1u);
  EXPECT_EQ(CaretX(name), 10);
  input_->Keys({Kind::Delete});
  EXPECT_EQ(name.GetText(), "acd");
  EXPECT_EQ(Label("Name").GetText(), "acd");

  input_->Keys({Kind::End});
  EXPECT_EQ(name.CaretPosition(), 3u);
  input_->Keys({Kind::Home});
  EXPECT_EQ(CaretX(name), 0);
  // Keys and text of one frame apply in the order they came.
  InputState& queue = EventSystem::Current()->GetInput();
  queue.QueueKey(Kind::Right);
  queue.QueueText("xy");
  input_->Keys({Kind::Backspace});
  EXPECT_EQ(name.GetText(), "axcd");
  input_->Type("z");
  EXPECT_EQ(name.GetText(), "axzcd");
  // One change a text event or key that changed something; moves are none.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab中d", "ab中cd", "a中cd", "acd", "axycd", "axcd", "axzcd"}));
  EXPECT_EQ(Label("Name").GetText(), "axzcd");
}

TEST_F(InputFieldTest, TheLimitHoldsForTypedTextWhereverTheCaretIs) {
  InputField& name = Field("Name");
  ASSERT_TRUE(input_->Tap("Form/Name"));
  input_->Type("一二三四五六七八");
  EXPECT_EQ(name.GetText(), "一二三四五六");
  input_->Keys({Kind::Home});
  input_->Type("x");
  EXPECT_EQ(name.GetText(), "一二三四五六");
  EXPECT_EQ(name.CaretPosition(), 0u);
  // A freed place takes one character again.
  input_->Keys({Kind::Delete});
  input_->Type("xy");
  EXPECT_EQ(name.GetText(), "x二三四五六");
}

TEST_F(InputFieldTest, TheCaretShowsOnlyWhileFocusedAndBlinksOnRealTime) {
  InputField& name = Field("Name");
  ASSERT_TRUE(input_->Tap("Form/Name"));
  input_->Type("ab");
  const Image& bar = *name.CaretObject()->GetComponent<Image>();
  EXPECT_EQ(bar.GetColor(), (Color{0.2f, 0.3f, 0.4f, 1})) << "drawn in the text's colour";
  EXPECT_FALSE(bar.RaycastTarget());

  // Half a blink later it is off, and the next edit shows it at once.
  input_->StepSeconds(0.7);
  EXPECT_FALSE(CaretShown(name));
  input_->StepSeconds(0.6);
  EXPECT_TRUE(CaretShown(name));
  input_->StepSeconds(0.55);
  EXPECT_FALSE(CaretShown(name));
  input_->Keys({Kind::Left});
  EXPECT_TRUE(CaretShown(name));
  // Battle speed does not change the blink (four times 0.2 s would be off).
  Time::SetTimeScale(4);
  input_->StepSeconds(0.2);
  EXPECT_TRUE(CaretShown(name));
  Time::SetTimeScale(1);

  name.OnEndEdit().AddListener([&](const std::string& text) { ended_.push_back(text); });
  ASSERT_TRUE(input_->Tap("Form/Away"));
  EXPECT_FALSE(name.IsFocused());
  EXPECT_FALSE(CaretShown(name));
  EXPECT_EQ(ended_, (std::vector<std::string>{"ab"}));
  // Keys reach no field once the focus has gone.
  input_->Keys({Kind::Backspace});
  EXPECT_EQ(name.GetText(), "ab");

  // Focus again puts the caret at the end.
  ASSERT_TRUE(input_->Tap("Form/Name"));
  EXPECT_EQ(name.CaretPosition(), 2u);
  EXPECT_TRUE(CaretShown(name));
}

TEST_F(InputFieldTest, EnterEndsASingleLineEditAndBreaksTheLineOfAMultiLineOne) {
  InputField& name = Field("Name");
  name.OnEndEdit().AddListener([&](const std::string& text) { ended_.push_back(text); });
  ASSERT_TRUE(input_->Tap("Form/Name"));
  input_->Type("ab");
  input_->Submit();
  EXPECT_FALSE(name.IsFocused());
  EXPECT_FALSE(CaretShown(name));
  EXPECT_EQ(ended_, (std::vector<std::string>{"ab"}));

  InputField& notes = Field("Notes");
  ASSERT_TRUE(input_->Tap("Form/Notes"));
  input_->Type("ac");
  input_->Keys({Kind::Left, Kind::Submit});
  EXPECT_TRUE(notes.IsFocused());
  EXPECT_EQ(notes.GetText(), "a\nc");
  EXPECT_EQ(notes.CaretPosition(), 2u);
  // The caret stands at the start of the second line.
  EXPECT_EQ(CaretX(notes), 0);
  const float lineHeight = FakeFontMetrics().LineHeight(20);
  const float secondLineBottom = Label("Notes").GetRectTransform()->GetRect().height - 2 * lineHeight;
  EXPECT_EQ(notes.CaretObject()->GetRectTransform()->AnchoredPosition().y, secondLineBottom);
  EXPECT_EQ(notes.CaretObject()->GetRectTransform()->SizeDelta().y, lineHeight);
}

TEST_F(InputFieldTest, APasswordTakesEditsUnseenAndNothingOfItIsLogged) {
  InputField& name = Field("Name");
  name.SetContentType(InputField::ContentType::Password);
  LogCapture log;
  ASSERT_TRUE(input_->Tap("Form/Name"));
  input_->Type("密码pa55");
  input_->Keys({Kind::Home, Kind::Right, Kind::Delete});
  EXPECT_EQ(name.GetText(), "密pa55");
  EXPECT_EQ(Label("Name").GetText(), "*****");
  // One asterisk per character: the caret moves by asterisks, past one here.
  EXPECT_EQ(CaretX(name), 10);
  for (const LogCapture::Line& line : log.Lines()) EXPECT_EQ(line.message.find("pa55"), std::string::npos) << line.message;
}

}  // namespace
}  // namespace engine::ui
