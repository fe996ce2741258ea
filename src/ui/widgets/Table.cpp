/*
 * Finds the tabs, gives each a working button and switches their looks. A tab's number is its
 * place in listTabChild plus one, in the click listeners as well as in SetTabIndex, so the order
 * of that list must not change once the tabs are wired. Clicks and calls by the owner both go
 * through SetTabIndex, which tells changeTab first and touches the looks afterwards. A handle
 * whose tab is gone is skipped but keeps its place, so the other numbers hold.
 */
#include "ui/widgets/Table.h"

#include <algorithm>

#include "assets/SoundManager.h"
#include "engine/Log.h"
#include "engine/PropertyReader.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

engine::GameObject* ChildOf(const engine::GameObject& tab, std::string_view path) {
  engine::Transform* child = tab.GetTransform().Find(path);
  return child ? &child->GetGameObject() : nullptr;
}

void SetLabel(const engine::GameObject& tab, std::string_view path, const std::string& name) {
  engine::GameObject* label = ChildOf(tab, path);
  if (auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr) text->SetText(name);
}

}  // namespace

void Table::Awake() {
  // Without template paths, a list filled in some other way stays and is wired as it is.
  if (!tabPaths_.empty()) {
    listTabChild.clear();
    for (const std::string& path : tabPaths_) {
      engine::Transform* tab = GetTransform().Find(path);
      if (!tab) {
        engine::Log::Error("Table " + GetGameObject().Name() + ": no tab at \"" + path + "\"");
        // A path that is not found takes no place in the list, so the tabs after it are numbered
        // one lower.
        continue;
      }
      listTabChild.emplace_back(&tab->GetGameObject());
    }
  }
  WireTabs();
}

void Table::WireTabs() {
  if (listTabChild.empty()) return;
  dicBtn.clear();
  for (size_t i = 0; i < listTabChild.size(); ++i) {
    engine::GameObject* tab = listTabChild[i].Get();
    if (!tab) continue;
    auto* button = tab->GetComponent<engine::ui::Button>();
    if (!button) button = &tab->AddComponent<engine::ui::Button>();
    const auto number = static_cast<int32_t>(i + 1);
    dicBtn.emplace_back(button, number);
    // Dropping earlier listeners keeps a tap from playing the sound and selecting twice if the
    // tabs are wired again.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(
        [this, number] {
          SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button02);
          SetTabIndex(number, true);
        },
        engine::Handle<engine::Object>(this));
  }
}

void Table::SetTabNum(int num) {
  for (size_t i = 0; i < listTabChild.size(); ++i) {
    engine::GameObject* tab = listTabChild[i].Get();
    if (!tab) continue;
    // With num 2 and four tabs, places 0 and 1 are shown. Zero or less hides all of them, and a
    // num above the tab count shows all.
    const bool shown = static_cast<int>(i) < num;
    tab->SetActive(shown);
    if (engine::GameObject* badge = shown ? ChildOf(*tab, "RedPoint") : nullptr) badge->SetActive(false);
  }
}

void Table::SetTabName(const std::vector<std::string>& list) {
  const size_t count = std::min(list.size(), listTabChild.size());
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* tab = listTabChild[i].Get();
    if (!tab) continue;
    // Off and On take turns being visible, so the name goes into both and survives a change of
    // selection.
    SetLabel(*tab, "Off/offset/Text", list[i]);
    SetLabel(*tab, "On/offset/Text", list[i]);
  }
}

void Table::SetTabPoint(const std::vector<bool>& list) {
  const size_t count = std::min(list.size(), listTabChild.size());
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* tab = listTabChild[i].Get();
    if (!tab) continue;
    engine::GameObject* badge = ChildOf(*tab, "RedPoint");
    if (!badge) {
      engine::Log::Error("Table " + GetGameObject().Name() + ": tab " + tab->Name() + " has no \"RedPoint\"");
      continue;
    }
    badge->SetActive(list[i]);
  }
}

void Table::SetTabIndex(int index, bool playAnimation) {
  // The owner may select another tab from its callback (a locked tab sends
  // the bar back to the one shown): that inner choice is what stays lit.
  const int64_t selection = ++selections_;
  if (changeTab) changeTab(index);
  // If this call took number 5 and changeTab selected another tab, that inner call took 6 and has
  // already set the looks; 5 no longer matches, so this call stops before overwriting them.
  if (selection != selections_) return;
  for (size_t i = 0; i < listTabChild.size(); ++i) {
    engine::GameObject* tab = listTabChild[i].Get();
    if (!tab) continue;
    // An index that fits no tab, such as 0, turns every tab to its Off look.
    const bool selected = index == static_cast<int>(i + 1);
    if (engine::GameObject* off = ChildOf(*tab, "Off")) off->SetActive(!selected);
    engine::GameObject* on = ChildOf(*tab, "On");
    if (!on) continue;
    on->SetActive(selected);
    auto* animator = on->GetComponent<engine::ui::Animator>();
    if (!animator) continue;
    const bool play = selected && playAnimation;
    animator->SetEnabled(play);
    if (play) animator->PlayFirstClip();
  }
}

// The copy constructor is protected, so std::make_unique could not reach it.
std::unique_ptr<engine::Component> Table::Clone() const { return std::unique_ptr<Table>(new Table(*this)); }

void Table::LoadProperties(const engine::PropertyReader& properties) {
  tabPaths_ = properties.StringList("listTabChild");
}
