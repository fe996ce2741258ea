#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "battle/series/IHangUpStep.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/bag/BagPopupState.h"
#include "features/bag/PopupAutoAdventureMode.h"
#include "features/bag/PopupGemPanel.h"
#include "features/bag/PopupInfoPanel.h"
#include "features/bag/PopupPetFeedMode.h"
#include "features/bag/PopupSellPanel.h"
#include "features/bag/PopupSkinPanel.h"
#include "features/bag/PopupSynthesisPanel.h"
#include "features/bag/eBagPopup.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}

// The item popup (window 16): every small item dialog of the game in one
// window, chosen by the mode of eBagPopup passed as the second argument: the
// information card of an item with its Use and Source buttons, the
// quantity choosers that use, buy, exchange and synthesise, the gem choice of
// an equipment hole, the skin card, pet feeding and the automatic-adventure
// chooser. Four panels under "Center" (information "PropInfo", quantity
// "PropSell", synthesis "PropSyn", skin "SkinInfo"), the gem list "PropBag"
// under "Bottom", and a mask whose tap closes the popup.
//
// Arguments: [id (int32_t), mode (eBagPopup or int32_t), ...]: Synthetise
// adds the largest count (int32_t); Diamond the hole index (int32_t) and
// optionally the gem now in it (std::shared_ptr<ItemSvrData>); PetUse the pet
// (std::shared_ptr<PetSvrData>); AutoAdventure the challenge count (int32_t)
// and the continuation (std::function<void()>). Without arguments the last
// id is drawn as an information card.
//
// Opening again while open replaces the mode without a close; every closing
// (buttons, mask, events) hides the panels and ends a running automatic
// adventure. The window reads the arguments into its state (BagPopupState),
// keeps the observers, binds the mask and picks the mode; each panel and
// mode is a class of its own, owned here, that binds and owns its controls
// under the path the window gives it and draws from the state. Made once by
// the window manager and kept; main thread.
class BagPopupWindow : public Window, public IHangUpStep, public IDiamonSelector {
 public:
  engine::Handle<engine::GameObject> imgMask;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Redraws the current mode.
  void ShowWinData();
  // A plus or minus button's state; enabling drops its grey material.
  static void SetBtnState(engine::ui::Button* button, bool enable);

  // Observers, each reporting the event not handled.
  bool GameShopBuy(const std::string& code, const NotifierManager::Args& args);
  bool GameItemUse(const std::string& code, const NotifierManager::Args& args);
  bool GameItemSell(const std::string& code, const NotifierManager::Args& args);
  bool EquipGem(const std::string& code, int32_t equipId);
  // The one-shot observer of the begin reply to a confirmed count of 0.
  bool StageAdventureBegin(const std::string& code, int32_t key);

  // A gem cell's tap: marks the cell of that stack record id as the only
  // selected one and draws its card.
  void SelectDiamon(int32_t DiaId) override;

  // Applies the chosen count of automatic runs (also the clock's hidden
  // automatic routine's entry right after it opened the popup).
  void AutoAdventure();
  // The automatic loop's step after each automatic fight: the next run while
  // runs are left, else the popup closes. Nothing while the popup is closed.
  void HangUp() override;

  // The opening's state and the panels, as the popup's tests look at them.
  [[nodiscard]] BagPopupState& State() { return state_; }
  [[nodiscard]] const BagPopupState& State() const { return state_; }
  [[nodiscard]] const PopupInfoPanel& Info() const { return info_; }
  [[nodiscard]] const PopupSellPanel& Sell() const { return sell_; }
  [[nodiscard]] const PopupSynthesisPanel& Synthesis() const { return syn_; }
  [[nodiscard]] const PopupGemPanel& Gems() const { return gems_; }
  [[nodiscard]] const PopupSkinPanel& Skin() const { return skin_; }

 private:
  void ReadArguments(const WindowArgs& args);
  void RegisterObservers();

  // The panels every mode starts from, before its own drawing.
  void ShowPanels();
  // The quantity panel's frame over the hidden information card; false for
  // the sale, whose frame is all it draws.
  bool ShowQuantityFrame();
  // Reacts to a use or sale reply: redraws while the item is still held,
  // closes otherwise.
  void ItemCountChanged();

  BagPopupState state_;
  PopupSellPanel sell_{*this, state_};
  PopupInfoPanel info_{*this, state_, sell_};
  PopupSynthesisPanel syn_{*this, state_};
  PopupGemPanel gems_{*this, state_, info_};
  PopupPetFeedMode petFeed_{*this, state_, sell_};
  PopupAutoAdventureMode auto_{*this, state_, syn_, [this] { AutoAdventure(); }};
  PopupSkinPanel skin_{state_};
};
