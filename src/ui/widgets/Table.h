#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BaseBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

// The tab bar: a row of tabs, each with an unselected look "Off", a selected
// look "On" (each with its label at "offset/Text") and an optional red-dot
// badge "RedPoint". A tap on a tab plays the tab sound and selects it; the
// owner window hears every selection through changeTab, before the looks
// change, and keeps the current tab number itself. Tabs are numbered from 1.
// Templates carry it ("Table", with "listTabChild": the tab nodes' paths
// relative to the bar); it lives on the bar's object. Main thread.
class Table : public BaseBehaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> listTabChild;
  int32_t state = 0;
  // Each tab's button and its tab number.
  std::vector<std::pair<engine::Handle<engine::ui::Button>, int32_t>> dicBtn;
  std::function<void(int32_t)> changeTab;

  Table() = default;

  // The first num tabs are shown, with their badges hidden; the others are
  // hidden.
  void SetTabNum(int num);
  // Tabs with an entry get it as both labels; the others keep theirs.
  void SetTabName(const std::vector<std::string>& list);
  // Tabs with an entry show or hide their badge by it; the others keep it.
  void SetTabPoint(const std::vector<bool>& list);
  // Selects tab index (from 1); with playAnimation the selected look's first
  // animation plays from the start. When changeTab selects a tab itself, the
  // looks follow that selection.
  void SetTabIndex(int index, bool playAnimation);

  // A copy finds its tabs anew by the template's paths; the owner's callback
  // stays with the original.
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;
  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  Table(const Table& other) : BaseBehaviour(other), state(other.state), tabPaths_(other.tabPaths_) {}
  void Awake() override;

 private:
  void WireTabs();

  std::vector<std::string> tabPaths_;
  // Counts selections, so a selection made inside changeTab is told apart.
  int64_t selections_ = 0;
};
