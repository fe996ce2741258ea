#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A button that opens a list of text options, one of which is the value.
// Each opening builds the list anew from the (inactive) template child, as
// "Dropdown List", the control's last child: under "Viewport/Content" the
// first row is the template row (hidden) and row k shows option k - 1, with
// its label and a toggle that is on for the current value. A full-screen
// blocker under the list closes it when tapped elsewhere. Picking a row sets
// the value (telling the listeners) and closes the list. The click handler is
// overridable, so a subclass can adjust the rows after they are built.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    const Sprite* image = nullptr;
  };

  [[nodiscard]] const std::vector<OptionData>& Options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  [[nodiscard]] int Value() const { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  UiEvent<int>& OnValueChanged() { return onValueChanged_; }

  [[nodiscard]] RectTransform* Template() const { return template_.Get(); }
  void SetTemplate(RectTransform* rect) { template_ = Handle<RectTransform>(rect); }
  [[nodiscard]] Text* CaptionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* text);
  [[nodiscard]] Text* ItemText() const { return itemText_.Get(); }
  void SetItemText(Text* text) { itemText_ = Handle<Text>(text); }
  void SetCaptionImage(Image* image) { captionImage_ = Handle<Image>(image); }
  void SetItemImage(Image* image) { itemImage_ = Handle<Image>(image); }

  // The open list, or nullptr when closed.
  [[nodiscard]] GameObject* List() const { return list_.Get(); }
  [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // Shows the current option in the caption.
  void RefreshShownValue();

  void OnPointerClick(PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override;
  void LoadProperties(const PropertyReader& properties) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  void SelectRow(GameObject& row);
  void CreateBlocker();

  std::vector<OptionData> options_;
  int value_ = 0;
  Handle<RectTransform> template_;
  Handle<Text> captionText_;
  Handle<Image> captionImage_;
  Handle<Text> itemText_;
  Handle<Image> itemImage_;
  Handle<GameObject> list_;
  Handle<GameObject> blocker_;
  UiEvent<int> onValueChanged_;
};

}  // namespace engine::ui
