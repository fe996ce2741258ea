#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class GameObject;
class Object;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui
class BaseAdpater;
class PanelBinder;
class ItemSvrData;
class PetSvrData;
class ScrollListView;

// The development window's "PetBag" overlay: a titled list of the
// experience items a pet may be fed, or of the pets a mode may pick. The
// window owns it; it binds and owns its controls (Parts) and its close
// button. The cells' taps reach the window through the pet cell and the
// item popup.
// Touches: its Parts only. Main thread.
class PetDevelopBag {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> holder;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<ScrollListView> scroll;
    engine::Handle<engine::RectTransform> content;
  };

  // panel: the look-ups below "Center/PetBag"; owner ends the close
  // button's listener with it.
  void Bind(PanelBinder panel, engine::Object& owner);
  [[nodiscard]] const Parts& Controls() const { return parts_; }
  void Hide();
  // The item stacks to feed the pet, in the given order.
  void ShowItems(std::vector<std::shared_ptr<ItemSvrData>> stacks, std::shared_ptr<PetSvrData> pet);
  // The pets to pick, in the given order.
  void ShowPets(std::vector<std::shared_ptr<PetSvrData>> pets);

 private:
  void Show(const std::string& title, std::shared_ptr<BaseAdpater> cells);

  Parts parts_;
};
