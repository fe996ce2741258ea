/*
 * Passes the icon's taps to the window service, boxing the arguments in a fixed order: item id
 * before mode, piece before type, with the type left out altogether when the caller gives none.
 */
#include "ui/icon/PropElementWindows.h"

#include <any>

#include "data/records/EquipSvrData.h"

namespace PropElementWindows {

void Open(WindowID windowID, const WindowArgs& args) { WindowService().OpenWindow(windowID, args); }

void OpenBagPopup(int32_t itemCsvId, int32_t mode) {
  Open(WindowID::BagPopupWindow, {std::any(itemCsvId), std::any(mode)});
}

void OpenEquipInfo(const std::shared_ptr<EquipSvrData>& piece) { Open(WindowID::EquipInfoWindow, {std::any(piece)}); }

void OpenEquipInfo(const std::shared_ptr<EquipSvrData>& piece, int32_t type) {
  Open(WindowID::EquipInfoWindow, {std::any(piece), std::any(type)});
}

}  // namespace PropElementWindows
