#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "battle/series/IHangUpStep.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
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
class Image;
class Scrollbar;
class ScrollRect;
class Text;
}  // namespace engine::ui
class ItemCsvData;
class ItemSvrData;
class PetSvrData;
class PropElement;
class SkinElement;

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
// adventure. The window binds every control, reads the arguments, keeps the
// observers and picks the mode; each panel and mode is a class of its own,
// owned here, that draws from these fields and the chosen count. Made once
// by the window manager and kept; main thread.
class BagPopupWindow : public Window, public IHangUpStep, public IDiamonSelector {
 public:
  static constexpr int32_t kGemHelpRow = 18;
  // The largest count of extra automatic adventure runs, and in the Eggshell mode.
  static constexpr int32_t kAutoRunsMax = 399;
  static constexpr int32_t kAutoRunsMaxEggshell = 9999;

  eBagPopup bagPopup = eBagPopup::Info;
  int32_t itemCsvId = 0;
  int32_t sellCount = 0;
  int32_t synCount = 0;
  int32_t holePos = 0;
  std::shared_ptr<ItemSvrData> selectDia;
  std::shared_ptr<PetSvrData> petSvrData;
  std::function<void()> autoCall;
  int32_t challNum = 0;
  std::vector<engine::Handle<PropElement>> listBagProp;

  engine::Handle<engine::GameObject> imgMask;
  // The information card.
  engine::Handle<engine::GameObject> PropInfo;
  engine::Handle<PropElement> PropIcon;
  engine::Handle<engine::ui::Text> propName;
  engine::Handle<engine::ui::Text> propType;
  engine::Handle<engine::ui::Text> propDesc;
  engine::Handle<engine::GameObject> propSellRow;
  engine::Handle<engine::ui::Button> btnUse;
  engine::Handle<engine::ui::Text> btnUseLabel;
  engine::Handle<engine::ui::Button> btnSource;
  engine::Handle<engine::ui::Button> btnThrone;
  engine::Handle<engine::ui::Text> btnThroneLabel;
  // The quantity panel.
  engine::Handle<engine::GameObject> PropSell;
  engine::Handle<engine::ui::Text> sellTitle;
  engine::Handle<engine::ui::Button> btnCloseSell;
  engine::Handle<PropElement> PropIconSell;
  engine::Handle<engine::ui::Text> propNameSell;
  engine::Handle<engine::ui::Text> propTypeSell;
  engine::Handle<engine::ui::Text> sellDesc;
  engine::Handle<engine::ui::Text> sellNum;
  engine::Handle<engine::ui::Scrollbar> sellSb;
  engine::Handle<engine::ui::Button> btnCutsell;
  engine::Handle<engine::ui::Button> btnAddsell;
  engine::Handle<engine::GameObject> sellCost;
  engine::Handle<engine::ui::Text> sellCostTitle;
  engine::Handle<engine::ui::Image> sellCostIcon;
  engine::Handle<engine::ui::Text> sellCostVal;
  engine::Handle<engine::ui::Button> btnSell;
  engine::Handle<engine::ui::Text> btnSellLabel;
  // The synthesis panel, which the automatic-adventure mode fills as well.
  engine::Handle<engine::GameObject> PropSyn;
  engine::Handle<engine::ui::Text> synTitle;
  engine::Handle<PropElement> PropIconSyn;
  engine::Handle<engine::ui::Text> propNameSyn;
  engine::Handle<engine::ui::Text> propTypeSyn;
  engine::Handle<engine::ui::Text> synNum;
  engine::Handle<engine::ui::Scrollbar> synSb;
  engine::Handle<engine::ui::Button> btnCutsyn;
  engine::Handle<engine::ui::Button> btnAddsyn;
  engine::Handle<engine::ui::Button> btnSynthetise;
  engine::Handle<engine::ui::Text> btnSynthetiseLabel;
  engine::Handle<engine::ui::Button> btnCloseSyn;
  // The skin card and the gem list.
  engine::Handle<engine::GameObject> SkinInfo;
  engine::Handle<SkinElement> skinCard;
  engine::Handle<engine::GameObject> PropBag;
  engine::Handle<engine::ui::ScrollRect> gemScroll;
  engine::Handle<engine::RectTransform> gemContent;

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

 private:
  void BindInfoPanel();
  void BindSellPanel();
  void BindSynPanel();
  void BindGemList();
  // The icon cell of a panel, made from the item icon's template under
  // "<panel>/Public/Icon" and named as the template names it.
  PropElement* MakeIcon(const std::string& panel);
  void ReadArguments(const WindowArgs& args);
  void RegisterObservers();

  // The panels every mode starts from, before its own drawing.
  void ShowPanels();
  // Reacts to a use or sale reply: redraws while the item is still held,
  // closes otherwise.
  void ItemCountChanged();

  PopupSellPanel sell_{*this};
  PopupInfoPanel info_{*this, sell_};
  PopupSynthesisPanel syn_{*this};
  PopupGemPanel gems_{*this, info_};
  PopupPetFeedMode petFeed_{*this, sell_};
  PopupAutoAdventureMode auto_{*this, syn_};
  PopupSkinPanel skin_{*this};
};
