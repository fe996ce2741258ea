/*
 * Fills one attribute or gem line of a panel, using whichever text, marker and icon parts its
 * template offers. The forms keyed by an attribute id pass through one routine that looks up the
 * attribute's row and sets title, value and opacity. Parts are found on first use, so a line can
 * be filled before it is created. Every ShowData form ends by dropping the tap listeners, which
 * undoes an earlier selectable setup on a reused line; the gem form leaves them alone.
 */
#include "features/equipment/SingleDataElement.h"

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/Window.h"

namespace {

constexpr float kDimmed = 0.5f;
constexpr int32_t kHoleEmpty = 0;
constexpr int32_t kHoleUndrilled = -1;
constexpr const char* kLockSprite = "ui_main_lock02";

// The first of the paths that exists below the root.
engine::Transform* FirstOf(engine::Transform& root, std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    if (engine::Transform* found = root.Find(path)) return found;
  }
  return nullptr;
}

// A missing node and a node without the component both give an empty handle, so the result of Find
// can be passed in unchecked.
template <typename T>
engine::Handle<T> ComponentOf(engine::Transform* node) {
  if (!node) return {};
  T* component = node->GetGameObject().GetComponent<T>();
  return component ? engine::Handle<T>(component) : engine::Handle<T>();
}

// Replaces only the alpha, so the text keeps the colour it already has.
void SetAlpha(engine::ui::Text* text, float alpha) {
  if (!text) return;
  engine::Color color = text->GetColor();
  color.a = alpha;
  text->SetColor(color);
}

}  // namespace

std::unique_ptr<engine::Component> SingleDataElement::Clone() const {
  return std::unique_ptr<engine::Component>(new SingleDataElement(*this));
}

void SingleDataElement::OnCreate() {
  Element::OnCreate();
  BindParts();
}

// The first path that exists wins. A value beneath the title is looked for only when no path from
// the root matches.
void SingleDataElement::BindParts() {
  bound_ = true;
  engine::Transform& root = GetTransform();
  engine::Transform* title = FirstOf(root, {"txtTitle", "txt_Title", "Title", "Content/Title"});
  Title = ComponentOf<engine::ui::Text>(title);
  engine::Transform* value = FirstOf(root, {"txtVal", "txt_Val", "Value", "Content/Value"});
  if (!value && title) value = FirstOf(*title, {"txtVal", "txt_Value"});
  Val = ComponentOf<engine::ui::Text>(value);
  if (engine::Transform* marker = root.Find("Choose")) choose = engine::Handle<engine::GameObject>(&marker->GetGameObject());
  if (engine::Transform* hole = root.Find("imgHole")) {
    holeIcon = ComponentOf<engine::ui::Image>(hole->Find("imgLocked"));
    gemVal = ComponentOf<engine::ui::Text>(hole->Find("txtVal"));
  }
}

// Reads the state in the hierarchy: a marker that is on beneath a hidden parent counts as not
// chosen.
bool SingleDataElement::Choose() const {
  const engine::GameObject* marker = choose.Get();
  return marker && marker->ActiveInHierarchy();
}

void SingleDataElement::Choose(bool value) {
  EnsureParts();
  ControlSteps::SetActive(choose.Get(), value);
}

// A missing attribute row changes only the title; the value is written as given.
void SingleDataElement::ShowLine(int32_t attriId, const std::string& value, float alpha) {
  EnsureParts();
  const auto* row = DataManager::Get<AttributeCsvData>(RecordKey::Int(attriId));
  ControlSteps::SetText(Title.Get(), row ? row->Name + "：" : "无");
  ControlSteps::SetText(Val.Get(), value);
  SetOpacity(alpha);
}

std::string SingleDataElement::ValueText(int32_t attriId, int32_t value) const {
  if (!DataManager::Get<AttributeCsvData>(RecordKey::Int(attriId))) return {};
  return AttributeValueRules::ValueText(attriId, value, percentIds_);
}

void SingleDataElement::SetOpacity(float alpha) {
  SetAlpha(Title.Get(), alpha);
  SetAlpha(Val.Get(), alpha);
}

// Removes every listener of the line's own button but keeps the button, which ShowMagicRefine can
// then find again.
void SingleDataElement::ClearTap() {
  if (auto* button = GetGameObject().GetComponent<engine::ui::Button>()) button->OnClick().RemoveAllListeners();
}

void SingleDataElement::ShowData(int32_t attriId, int32_t Value) {
  ShowLine(attriId, ValueText(attriId, Value), 1.0f);
  ClearTap();
}

void SingleDataElement::ShowData(int32_t attriId, int32_t Value, bool get, int32_t level) {
  std::string value = ValueText(attriId, Value);
  // With level 3, a value text of "50" becomes "50(+3激活)" while not got. At level 0 the suffix is
  // left out, but the line is still dimmed.
  if (level > 0 && !get) value += "(+" + std::to_string(level) + "激活)";
  ShowLine(attriId, value, get ? 1.0f : kDimmed);
  ClearTap();
}

// The suffix is added even to an empty value text, so an id without a row shows just "(active)".
void SingleDataElement::ShowData(int32_t attriId, int32_t Value, bool get, const std::string& active) {
  ShowLine(attriId, ValueText(attriId, Value) + "(" + active + ")", get ? 1.0f : kDimmed);
  ClearTap();
}

void SingleDataElement::ShowMagicRefine(int32_t attriId, int32_t Value) {
  ShowLine(attriId, ValueText(attriId, Value), 1.0f);
  auto* button = GetGameObject().GetComponent<engine::ui::Button>();
  // An added button stays on the object, so a later call finds it and adds no second one.
  if (!button) button = &GetGameObject().AddComponent<engine::ui::Button>();
  ControlSteps::Wire(button, *this, eSEType::ui_Button01, [this] { ToggleChoose(); });
}

void SingleDataElement::ToggleChoose() {
  engine::GameObject* marker = choose.Get();
  if (!marker) return;
  marker->SetActive(!marker->ActiveSelf());
  // Only switching the marker on is reported; switching it off ends here.
  if (!marker->ActiveSelf()) return;
  // The window is looked up at each tap, so no pointer to it is kept. Without it the marker still
  // stays on.
  if (auto* chooser = Windows().Find<IAttributeChooser>(WindowID::EquipDevelopWindow)) {
    chooser->ChooseOneData(this);
  } else {
    Debuger::LogWarning("SingleDataElement: the development window is not there to take the chosen line");
  }
}

void SingleDataElement::ShowData(int32_t attriId, const std::string& Value) {
  ShowLine(attriId, Value, 1.0f);
  ClearTap();
}

void SingleDataElement::ShowData(const std::string& attriName, const std::string& Value) {
  EnsureParts();
  ControlSteps::SetText(Title.Get(), attriName.empty() ? std::string() : attriName + "：");
  ControlSteps::SetText(Val.Get(), Value);
  SetOpacity(1.0f);
  ClearTap();
}

void SingleDataElement::ShowDiamond(int32_t DiaId) {
  EnsureParts();
  engine::ui::Image* icon = holeIcon.Get();
  if (DiaId == kHoleEmpty) {
    if (icon) icon->GetGameObject().SetActive(false);
    ControlSteps::SetText(gemVal.Get(), "未镶嵌");
    return;
  }
  // An earlier empty hole may have hidden the icon of this reused line, so it is switched on
  // before the sprite is set.
  if (icon) icon->GetGameObject().SetActive(true);
  if (DiaId == kHoleUndrilled) {
    if (icon) icon->SetSprite(ResourceManager::Instance()->GetSprite("main", kLockSprite));
    ControlSteps::SetText(gemVal.Get(), "未打孔");
    return;
  }
  const auto* gem = DataManager::Get<ItemCsvData>(RecordKey::Int(DiaId));
  if (!gem) {
    Debuger::LogWarning("SingleDataElement: the gem " + std::to_string(DiaId) + " has no item row");
    // Hidden so that the sprite of a previously shown gem does not remain beside an empty name.
    if (icon) icon->GetGameObject().SetActive(false);
    ControlSteps::SetText(gemVal.Get(), "");
    return;
  }
  // The sprite name is the row's resource with "s" appended: "gem1" would load "gem1s".
  if (icon) icon->SetSprite(ResourceManager::Instance()->GetSprite("icon", gem->resource + "s"));
  ControlSteps::SetText(gemVal.Get(), gem->Name);
}
