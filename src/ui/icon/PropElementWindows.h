#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Debuger.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowID.h"
#include "app/IWindowManager.h"

class EquipSvrData;

// The windows the item icon's taps open or call, and how their arguments are
// boxed: numbers as int32_t, an equipment piece as
// std::shared_ptr<EquipSvrData>, a pet as std::shared_ptr<PetSvrData>, a text
// as std::string. Main thread only.
namespace PropElementWindows {

// BagPopupWindow modes (the bag's eBagPopup) the icon opens it with.
inline constexpr int32_t kBagPopupInfo = 0;
inline constexpr int32_t kBagPopupDetail = 2;
inline constexpr int32_t kBagPopupPetUse = 6;
inline constexpr int32_t kBagPopupSkinInfo = 8;

// EquipInfoWindow's window types past its default (1, own piece).
inline constexpr int32_t kEquipInfoTemplate = 3;
inline constexpr int32_t kEquipInfoViewOnly = 4;

void Open(WindowID windowID, const WindowArgs& args);
void OpenBagPopup(int32_t itemCsvId, int32_t mode);
// Without a type the window takes its default, the player's own piece.
void OpenEquipInfo(const std::shared_ptr<EquipSvrData>& piece);
void OpenEquipInfo(const std::shared_ptr<EquipSvrData>& piece, int32_t type);

// The created window of the id as the interface its cell calls; nullptr,
// logged under the cell's class name, when it was never created or does not
// answer the interface.
template <typename Owner>
Owner* FindOwner(WindowID windowID, std::string_view cell = "PropElement") {
  IWindowManager& windows = WindowService();
  auto* owner = windows.Find<Owner>(windowID);
  if (!owner) {
    Debuger::LogWarning(std::string(cell) + ": " + std::string(WindowIDName(windowID)) +
                        (windows.WindowExists(windowID) ? " does not take the cell's choice" : " is not open"));
  }
  return owner;
}

}  // namespace PropElementWindows
