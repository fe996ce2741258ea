#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "battle/result/RewardIconPool.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PropElement;

// The treasure hunt (window 71): the bag of treasure scrolls (25 cells, those
// beyond the capacity locked), the chosen scroll's detail and drop preview,
// entering it (a treasure fight, or the random event of scroll 111001) and
// throwing it away. The random event's begin reply starts a fight, or offers
// a pet or the worn skin's next level through the confirm-with-cost popup.
// Opened by the main screen's treasure button and by the result screen after
// a treasure fight; made once by the window manager and kept. Main thread.
class TreasureHuntWindow : public Window, public ITreasureChooser {
 public:
  static constexpr int32_t kHelpRow = 18;
  static constexpr int32_t kCapacityConstant = 36;
  static constexpr int32_t kLevelText = 10058;
  static constexpr int32_t kNoGoldText = 10029;
  static constexpr int32_t kNotEnoughText = 10028;
  static constexpr int32_t kSkinRaisedText = 10082;
  static constexpr int32_t kSkinStone = 100174;
  static constexpr const char* kDiscardQuestion = "是否丢弃宝藏密卷";
  static constexpr const char* kPetCapTip = "宠物数量已达上限";

  std::vector<engine::Handle<PropElement>> listBagProp;
  engine::Handle<PropElement> chooseTreasure;
  RewardIconPool listDrop{"TreasureHuntWindow"};

  engine::Handle<engine::ui::Button> btnCloseBag;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnEnter;
  engine::Handle<engine::ui::Button> btnGiveUp;
  engine::Handle<engine::GameObject> Treasure;
  engine::Handle<engine::GameObject> Empty;
  engine::Handle<PropElement> treasureIcon;
  engine::Handle<engine::ui::Text> treasureName;
  engine::Handle<engine::ui::Text> treasureDesc;
  engine::Handle<engine::RectTransform> bagGrid;
  engine::Handle<engine::RectTransform> dropGrid;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowTreasureItem();
  void ChooseTreasure(PropElement* prop) override;

  // The observers; none reports its event handled.
  bool TreasureBegin(const std::string& code, const NotifierManager::Args& args);
  bool TreasureUpdate(const std::string& code, const NotifierManager::Args& args);
  bool TreasureRandomBegin(const std::string& code, int32_t eventType);
  bool TreasureRandomEnd(const std::string& code, int32_t eventType, int32_t skinLevel);

 private:
  [[nodiscard]] static int32_t Capacity();
  void Enter(int32_t itemId, int32_t treasureId);
  void GiveUp(int32_t treasureId);
  void OfferPet(int32_t treasureId, int32_t eventType);
  void OfferSkinLevel(int32_t treasureId, int32_t eventType);
};
