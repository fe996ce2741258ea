#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"

namespace engine::ui {
class Text;
}
class ItemCsvData;
class PanelBinder;
class PropElement;

// The block that heads each panel of the item popup ("Public"): the icon
// cell, the name in its quality colour and the type line. The popup makes
// one per panel when it is created and draws it in every mode that shows the
// panel. Qualities and item types outside the fixed tables take their nearest
// entry. Owned by the popup; main thread.
class PopupItemCard {
 public:
  struct Parts {
    PropElement* icon = nullptr;
    engine::ui::Text* name = nullptr;
    engine::ui::Text* type = nullptr;
  };

  void Bind(const Parts& parts);
  // The icon cell of a panel, made from the item icon's template under the
  // panel's "Public/Icon" and named as the template names it.
  static PropElement* MakeIcon(PanelBinder& panel);

  // The item's frame and icon, its name in its quality colour and the name of its type.
  void ShowItem(const ItemCsvData& row);
  void ShowName(const std::string& name, int32_t quality);
  void ShowType(const std::string& type);

  [[nodiscard]] PropElement* Icon() const { return icon_.Get(); }

 private:
  engine::Handle<PropElement> icon_;
  engine::Handle<engine::ui::Text> name_;
  engine::Handle<engine::ui::Text> type_;
};
