/*
 * A tap runs the toolkit's own handling first and then edits the rows of whatever list is open
 * afterwards; with no open list nothing more happens. openWin picks one of two paths: locking rows
 * by deify level, or wiring delete buttons and then filling the two input fields. The delete path
 * keeps its state in dicDelBtns between taps, and each deletion shifts the stored indices so that
 * they go on matching the rows that are left.
 */
#include "ui/widgets/KVSDropdown.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr std::array<std::string_view, 3> kBaseDifficulties{"普通", "困难", "极难"};

// A deify row opens at the level its label names.
struct DeifyStep {
  int32_t level;
  std::string_view label;
};
constexpr std::array<DeifyStep, 3> kDeifySteps{{{100, "封神100"}, {300, "封神300"}, {500, "封神500"}}};
constexpr int32_t kAllDeifyRowsLevel = 800;

// A row without the label node or its text component gives an empty string, which equals none of
// the labels it is compared with.
std::string LabelOf(engine::Transform& row) {
  engine::Transform* label = row.Find("Item Label");
  const auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

// Without user data the level counts as 0, which leaves only the base difficulties free.
int32_t DeifyLevel() {
  const auto* user = DataManager::Get<UserInfoData>();
  return user ? user->deifylevel : 0;
}

}  // namespace

KVSDropdown::KVSDropdown(const engine::ui::Dropdown& closedBase, const KVSDropdown& settings)
    : engine::ui::Dropdown(closedBase),
      BtnDelCall(settings.BtnDelCall),
      ShowContent(settings.ShowContent),
      ShowContent1(settings.ShowContent1),
      openWin(settings.openWin) {}

// The base clone is only a temporary source for the Dropdown part; the four settings come from
// this object. dicDelBtns is left out, because its handles belong to this object's rows.
std::unique_ptr<engine::Component> KVSDropdown::Clone() const {
  const std::unique_ptr<engine::Component> closed = engine::ui::Dropdown::Clone();
  return std::unique_ptr<KVSDropdown>(new KVSDropdown(static_cast<const engine::ui::Dropdown&>(*closed), *this));
}

// From level 800 every label is free, even one found in neither table. Below that a deify label
// needs its own level: at 350, 封神100 and 封神300 pass and 封神500 does not. An unknown or empty label
// is then refused, so a row without readable text ends up locked.
bool KVSDropdown::IsDifficultyFree(std::string_view label, int32_t deifyLevel) {
  if (std::find(kBaseDifficulties.begin(), kBaseDifficulties.end(), label) != kBaseDifficulties.end()) return true;
  if (deifyLevel >= kAllDeifyRowsLevel) return true;
  return std::any_of(kDeifySteps.begin(), kDeifySteps.end(),
                     [&](const DeifyStep& step) { return deifyLevel >= step.level && label == step.label; });
}

engine::Transform* KVSDropdown::ListContent() const {
  engine::GameObject* list = List();
  return list ? list->GetTransform().Find("Viewport/Content") : nullptr;
}

void KVSDropdown::OnPointerClick(engine::ui::PointerEventData& eventData) {
  engine::ui::Dropdown::OnPointerClick(eventData);
  // Looked up only after the base call, since the rows to edit belong to the list that call opens.
  engine::Transform* content = ListContent();
  if (!content) return;
  if (openWin == WindowID::CharpterWindow) {
    LockDifficultyRows(*content);
  } else if (openWin == WindowID::AccountInfoWindow) {
    AddDeleteButtons(*content);
    FillAccountFields();
  }
}

void KVSDropdown::LockDifficultyRows(engine::Transform& content) {
  const int32_t deifyLevel = DeifyLevel();
  // Child 0 is not an option row: option n sits at child n + 1, the same offset DeleteRow takes
  // off before it reports.
  for (int i = 1; i < content.ChildCount(); ++i) {
    engine::Transform& row = *content.GetChild(i);
    const bool free = IsDifficultyFree(LabelOf(row), deifyLevel);
    if (auto* toggle = row.GetComponent<engine::ui::Toggle>()) toggle->SetEnabled(free);
    if (engine::Transform* lock = row.Find("Item Lock")) lock->GetGameObject().SetActive(!free);
  }
}

void KVSDropdown::AddDeleteButtons(engine::Transform& content) {
  // Entries of an earlier opening would keep the map from ever running empty, and DeleteRow closes
  // the list only when it does.
  dicDelBtns.clear();
  for (int i = 0; i < content.ChildCount(); ++i) {
    engine::Transform& row = *content.GetChild(i);
    engine::Transform* buttonNode = row.Find("Button");
    if (!buttonNode) continue;
    buttonNode->GetGameObject().SetActive(LabelOf(row) != kOtherAccount);
    auto* button = buttonNode->GetComponent<engine::ui::Button>();
    if (!button) continue;
    // The listener holds the button and not the index i, because an index goes stale once a row
    // above it is deleted; DeleteRow looks up the current one.
    const engine::Handle<engine::ui::Button> handle(button);
    dicDelBtns.emplace_back(handle, i);
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([this, handle] { DeleteRow(handle); }, engine::Handle<engine::Object>(this));
  }
}

void KVSDropdown::FillAccountFields() {
  engine::ui::InputField* account = ShowContent.Get();
  engine::ui::InputField* password = ShowContent1.Get();
  // Only an empty account field starts the fill, so a name already typed stays, and so does the
  // password beside it.
  if (!account || !password || !account->GetText().empty()) return;
  const int selected = Value();
  if (selected < 0 || selected >= static_cast<int>(Options().size())) return;
  const std::string& name = Options()[static_cast<size_t>(selected)].text;
  // A saved password only ever goes into a field that shows asterisks.
  const auto type = password->GetContentType();
  if (type != engine::ui::InputField::ContentType::Password && type != engine::ui::InputField::ContentType::Pin) {
    engine::Log::Warning("KVSDropdown " + GetGameObject().Name() + ": the password field was not masked; masking it");
    password->SetContentType(engine::ui::InputField::ContentType::Password);
  }
  account->SetText(name);
  password->SetText(GlobalData::GetPassword(name));
}

void KVSDropdown::DeleteRow(const engine::Handle<engine::ui::Button>& button) {
  const auto entry = std::find_if(dicDelBtns.begin(), dicDelBtns.end(),
                                  [&](const auto& mapped) { return mapped.first == button; });
  if (entry == dicDelBtns.end()) return;
  // Copied out because the erase below invalidates entry. A second call for the same button then
  // finds no entry and does nothing.
  const int index = entry->second;
  dicDelBtns.erase(entry);
  if (BtnDelCall) BtnDelCall(index - 1);
  if (engine::ui::Button* pressed = button.Get()) {
    if (engine::Transform* row = pressed->GetTransform().Parent()) engine::Destroy(row->GetGameObject());
  }
  if (dicDelBtns.empty()) {
    Hide();
    return;
  }
  // The rows after the deleted one move up by one. With entries 1, 2 and 3 and row 2 deleted, 3
  // becomes 2, so its next tap reports option 1 instead of 2.
  for (auto& [other, otherIndex] : dicDelBtns) {
    if (otherIndex > index) --otherIndex;
  }
}
