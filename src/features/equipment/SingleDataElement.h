#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/equipment/AttributeValueRules.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class SingleDataElement;

// What the equipment development window answers: the line the player chose
// on its enchant or refine page. The line finds window 20 through the window
// manager and calls it through this interface, so it needs nothing of that
// window's code.
class IAttributeChooser {
 public:
  virtual ~IAttributeChooser() = default;
  virtual void ChooseOneData(SingleDataElement* line) = 0;
};

// One "title: value" line of an attribute, used by every equipment, pet,
// skin, title and player panel; also a gem hole's line and a selectable line
// of the development window's enchant and refine pages. It sits on a child of
// its panel's template ("single1", "single2", ... under a section), found by
// the panel when the panel is created, and is owned by that template's tree.
// Every part may be absent from a template; a form that needs a missing part
// leaves it out. The panel decides the line's visibility. Main thread only.
//
// Values: the integer forms read an attribute's stored value through
// AttributeValueRules with the panel's set of percentage ids, the attribute
// line's own set unless the panel sets its own with SetPercentIds. A line
// prepared by ShowMagicRefine toggles its selection on a tap; every other
// form drops that tap again.
class SingleDataElement : public Element {
 public:
  engine::Handle<engine::ui::Text> Title;
  engine::Handle<engine::ui::Text> Val;
  engine::Handle<engine::GameObject> choose;
  engine::Handle<engine::ui::Image> holeIcon;
  engine::Handle<engine::ui::Text> gemVal;

  SingleDataElement() = default;

  void OnCreate() override;

  // The selection marker; false for a line without one.
  [[nodiscard]] bool Choose() const;
  void Choose(bool value);

  void SetPercentIds(const AttributeValueRules::PercentIds& ids) { percentIds_ = ids; }

  // The attribute's name and value ("无" and no value without its row).
  void ShowData(int32_t attriId, int32_t Value);
  // Dimmed to half until got; "(+level激活)" is added while not got and the
  // level is above 0.
  void ShowData(int32_t attriId, int32_t Value, bool get, int32_t level);
  // Dimmed to half until got; "(active)" is always added.
  void ShowData(int32_t attriId, int32_t Value, bool get, const std::string& active);
  // A selectable line: a tap flips the marker and tells the development
  // window when the line is chosen.
  void ShowMagicRefine(int32_t attriId, int32_t Value);
  void ShowData(int32_t attriId, const std::string& Value);
  // No "：" when the name is empty.
  void ShowData(const std::string& attriName, const std::string& Value);
  // A gem hole: 0 drilled and empty, -1 not drilled, else the gem's item id.
  void ShowDiamond(int32_t DiaId);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  // A clone binds its own parts when it is created.
  SingleDataElement(const SingleDataElement& other) : Element(other), percentIds_(other.percentIds_) {}

 private:
  // Finds the parts by name; also before the line was first shown, so that
  // a panel may fill its lines while hidden.
  void BindParts();
  void EnsureParts() {
    if (!bound_) BindParts();
  }
  // The attribute row's name (or "无") as the title, the value text and the
  // opacity of both texts.
  void ShowLine(int32_t attriId, const std::string& value, float alpha);
  // Empty for an id without an attribute row.
  [[nodiscard]] std::string ValueText(int32_t attriId, int32_t value) const;
  void SetOpacity(float alpha);
  // Drops the selection tap of an earlier ShowMagicRefine.
  void ClearTap();
  void ToggleChoose();

  AttributeValueRules::PercentIds percentIds_ = AttributeValueRules::kAttributeLinePercent;
  bool bound_ = false;
};
