/*
 * Shows one of a set of options and opens a list to pick another. Show works out where the row,
 * its label and its image sit inside the template, clones the template, finds the same places in
 * the clone by path, and clones the row once per option. A picked row goes through SelectRow,
 * which turns its sibling index into an option index, calls Set and then Hide. The handles list_
 * and blocker_ are the open state: Show does nothing while list_ is set, and Hide clears both.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <optional>

#include "engine/CloneMap.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/PropertyReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// The list draws above everything, and its blocker right under it.
constexpr int kListSortingOrder = 30000;
constexpr int kBlockerSortingOrder = 29999;

// The path of `node` below `root` ("" for root itself); empty when it is not below.
std::optional<std::string> PathBelow(const Transform& root, const Transform& node) {
  std::string path;
  // Climbs from node and puts each name in front: "Item", then "Content/Item", then
  // "Viewport/Content/Item". Running out of parents means root is not above node.
  for (const Transform* step = &node; step != &root; step = step->Parent()) {
    if (!step) return std::nullopt;
    path = path.empty() ? step->GetGameObject().Name() : step->GetGameObject().Name() + "/" + path;
  }
  return path;
}

// Undoes PathBelow, whose empty path stands for root itself.
Transform* FindBelow(Transform& root, const std::string& path) { return path.empty() ? &root : root.Find(path); }

// Keeps overwriting root on the way up, so the outermost enabled canvas wins; nullptr when there
// is none.
Canvas* RootCanvas(const Transform& from) {
  Canvas* root = nullptr;
  for (const Transform* node = &from; node; node = node->Parent()) {
    if (auto* canvas = node->GetComponent<Canvas>(); canvas && canvas->Enabled()) root = canvas;
  }
  return root;
}

}  // namespace

void Dropdown::Awake() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The blocker hangs under the root canvas, not under this object, so it would stay on screen if
  // it were not removed here.
  Hide();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& text : texts) options_.push_back({text, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Reset directly, so listeners are not told.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = Handle<Text>(text);
  RefreshShownValue();
}

// Clamps into the options: with three of them, 7 becomes 2 and -1 becomes 0; with none the value
// is 0. Listeners hear only of a real change, and value_ is stored first so that they read the new
// one.
void Dropdown::Set(int value, bool notify) {
  const int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) {
    RefreshShownValue();
    return;
  }
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged_.Invoke(value_);
}

// An index outside the options, as when there are none, empties the caption. The image is switched
// off when the option has no sprite.
void Dropdown::RefreshShownValue() {
  const OptionData* option =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
  if (Text* caption = captionText_.Get()) caption->SetText(option ? option->text : "");
  if (Image* image = captionImage_.Get()) {
    image->SetSprite(option ? option->image : nullptr);
    image->SetEnabled(option && option->image);
  }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (Accepts(eventData)) Show();
}

void Dropdown::Show() {
  if (!IsActiveAndEnabled() || !IsInteractable() || list_) return;
  RectTransform* templateRect = template_.Get();
  if (!templateRect) {
    Log::Error("Dropdown " + GetGameObject().Name() + ": no template to build the list from");
    return;
  }
  GameObject& templateObject = templateRect->GetGameObject();
  auto* itemToggle = templateObject.GetComponentInChildren<Toggle>(true);
  if (!itemToggle) {
    Log::Error("Dropdown " + GetGameObject().Name() + ": the template has no row with a toggle");
    return;
  }
  // Paths are taken because itemText_ and itemImage_ refer to the template's own objects, not to
  // those in the clone. A label or image outside the row yields no path and is left alone.
  const auto itemPath = PathBelow(templateRect->GetTransform(), itemToggle->GetTransform());
  const auto labelPath =
      itemText_ ? PathBelow(itemToggle->GetTransform(), itemText_->GetTransform()) : std::optional<std::string>{};
  const auto imagePath =
      itemImage_ ? PathBelow(itemToggle->GetTransform(), itemImage_->GetTransform()) : std::optional<std::string>{};

  GameObject& list = Instantiate(templateObject, &GetTransform());
  list.SetName("Dropdown List");
  list.GetTransform().SetAsLastSibling();
  Canvas& listCanvas = list.GetComponent<Canvas>() ? *list.GetComponent<Canvas>() : list.AddComponent<Canvas>();
  // Overriding makes the draw list treat this as a canvas of its own, so masks around the dropdown
  // do not clip the open list.
  listCanvas.SetOverrideSorting(true);
  listCanvas.SetSortingOrder(kListSortingOrder);
  list.SetActive(true);
  list_ = Handle<GameObject>(&list);

  Transform* item = itemPath ? FindBelow(list.GetTransform(), *itemPath) : nullptr;
  Transform* content = item ? item->Parent() : nullptr;
  if (!item || !content) {
    Log::Error("Dropdown " + GetGameObject().Name() + ": the list lost its row template");
    return;
  }
  RectTransform* itemRect = item->GetGameObject().GetRectTransform();
  const float rowHeight = itemRect ? itemRect->GetRect().height : 0;
  for (size_t i = 0; i < options_.size(); ++i) {
    // Rows are added beside the template row, and SelectRow relies on option i sitting at sibling
    // index i + 1.
    GameObject& row = Instantiate(item->GetGameObject(), content);
    row.SetName("Item " + std::to_string(i) + ": " + options_[i].text);
    row.SetActive(true);
    if (labelPath) {
      if (Transform* label = FindBelow(row.GetTransform(), *labelPath)) {
        if (auto* text = label->GetComponent<Text>()) text->SetText(options_[i].text);
      }
    }
    if (imagePath) {
      if (Transform* picture = FindBelow(row.GetTransform(), *imagePath)) {
        if (auto* image = picture->GetComponent<Image>()) {
          image->SetSprite(options_[i].image);
          image->SetEnabled(options_[i].image != nullptr);
        }
      }
    }
    if (RectTransform* rowRect = row.GetRectTransform(); rowRect && rowHeight > 0) {
      // Both vertical anchors go to the top of the content, so sizeDelta.y is the row's full
      // height.
      rowRect->SetAnchorMin({rowRect->AnchorMin().x, 1});
      rowRect->SetAnchorMax({rowRect->AnchorMax().x, 1});
      rowRect->SetSizeDelta({rowRect->SizeDelta().x, rowHeight});
      // Places the row's pivot so that its top edge lies i rows down. With height 20 and pivot
      // 0.5, rows 0, 1 and 2 get -10, -30 and -50; with pivot 1 they get 0, -20 and -40.
      const float y = -rowHeight * static_cast<float>(i) - rowHeight * (1 - rowRect->Pivot().y);
      rowRect->SetAnchoredPosition({rowRect->AnchoredPosition().x, y});
    }
    if (auto* toggle = row.GetComponent<Toggle>()) {
      // Set silently and before the listener is added, so that building the list does not count as
      // a pick.
      toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
      Handle<GameObject> rowHandle(&row);
      // The new state is ignored, so tapping the row that is already on also picks it: Set finds
      // no change and the list just closes.
      toggle->OnValueChanged().AddListener(
          [this, rowHandle](bool) {
            if (GameObject* picked = rowHandle.Get()) SelectRow(*picked);
          },
          Handle<Object>(this));
    }
  }
  if (RectTransform* contentRect = content->GetGameObject().GetRectTransform(); contentRect && rowHeight > 0) {
    // Tall enough for all rows: 5 options of height 20 give 100.
    contentRect->SetSizeDelta({contentRect->SizeDelta().x, rowHeight * static_cast<float>(options_.size())});
  }
  // Hidden rather than destroyed, because it holds sibling index 0, which SelectRow subtracts.
  item->GetGameObject().SetActive(false);
  CreateBlocker();
}

void Dropdown::CreateBlocker() {
  // Hung under the outermost canvas so that the stretched anchors cover all of it. Without such a
  // canvas there is no blocker, and the list stays open until a row is picked or Hide is called.
  Canvas* root = RootCanvas(GetTransform());
  if (!root) return;
  GameObject& blocker = GameObject::Create("Blocker", &root->GetTransform());
  RectTransform& rect = blocker.AddComponent<RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  Canvas& canvas = blocker.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kBlockerSortingOrder);
  // Fully transparent, yet still a graphic in the draw list, which gives the pointer something to
  // hit.
  blocker.AddComponent<Image>().SetColor({0, 0, 0, 0});
  blocker.AddComponent<Button>().OnClick().AddListener([this] { Hide(); }, Handle<Object>(this));
  blocker_ = Handle<GameObject>(&blocker);
}

void Dropdown::SelectRow(GameObject& row) {
  // The template row is child 0, so sibling 3 is option 2. The template row itself would give -1,
  // which closes the list without setting a value.
  const int index = row.GetTransform().GetSiblingIndex() - 1;
  if (index >= 0) Set(index, true);
  Hide();
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) Destroy(*list);
  if (GameObject* blocker = blocker_.Get()) Destroy(*blocker);
  // Cleared at once, so Show can open a new list whenever the destroyed objects actually go.
  list_.Reset();
  blocker_.Reset();
}

std::unique_ptr<Component> Dropdown::Clone() const {
  // A copy starts closed: the open list belongs to the original.
  auto copy = std::make_unique<Dropdown>(*this);
  // With the handles kept, hiding the copy would destroy the original's list.
  copy->list_.Reset();
  copy->blocker_.Reset();
  return copy;
}

void Dropdown::LoadProperties(const PropertyReader& properties) {
  Selectable::LoadProperties(properties);
  if (auto rect = ReadComponentRef<RectTransform>(properties, "template")) template_ = rect;
  if (auto text = ReadComponentRef<Text>(properties, "captionText")) captionText_ = text;
  if (auto image = ReadComponentRef<Image>(properties, "captionImage")) captionImage_ = image;
  if (auto text = ReadComponentRef<Text>(properties, "itemText")) itemText_ = text;
  if (auto image = ReadComponentRef<Image>(properties, "itemImage")) itemImage_ = image;
  // Texts are appended to the options already there, while a reference above is replaced only if
  // its property is present.
  for (const std::string& text : properties.StringList("options")) options_.push_back({text, nullptr});
  value_ = std::max(0, properties.Int("value", value_));
  // With three options a value of 5 becomes 2; with none yet it is kept as read. No listener is
  // told, and the caption waits for Awake.
  if (!options_.empty()) value_ = std::min(value_, static_cast<int>(options_.size()) - 1);
}

// The handles list_ and blocker_ are left out because Clone has already emptied them.
void Dropdown::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(template_);
  map.Remap(captionText_);
  map.Remap(captionImage_);
  map.Remap(itemText_);
  map.Remap(itemImage_);
}

}  // namespace engine::ui
