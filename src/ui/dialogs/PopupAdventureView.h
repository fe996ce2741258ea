#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/PopupViews.h"
#include "ui/dialogs/ePopupType.h"

class EquipSvrData;
class PanelBinder;
class Window;

// The shared popup's priced question ("Center/Adventure"): the adventure
// shop's offers and the exchanges, the wild boss's extra attacks, and an
// equipment socket to open, each with its one or two prices. The popup owns
// it; it binds and owns its controls (Parts).
// Touches: its Parts; the store's player, skins and the price tables; the
// popup's tips and close. Main thread.
class PopupAdventureView {
 public:
  using Parts = PopupViews::Adventure;

  explicit PopupAdventureView(Window& owner) : owner_(owner) {}
  PopupAdventureView(const PopupAdventureView&) = delete;
  PopupAdventureView& operator=(const PopupAdventureView&) = delete;

  // view: the look-ups below "Center/Adventure".
  void Bind(PanelBinder view);
  // Type 1 to 5, or an exchange row id from 101 to 399.
  void ShowAdventure(int32_t Type, const std::string& titleName, Action btnSure, Action btnCancle);
  void ShowWildBossBuy(const std::string& titleName, const std::string& Desc, Action btnSure, Action btnCancle);
  // index: the socket to open, passed on to the server.
  void ShowEquipHole(const EquipSvrData& equipSvr, int32_t index);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void ResetSecondPriceLine(bool showIcon, const std::string& title);

  Window& owner_;
  Parts parts_;
};
