#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "features/equipment/GridExecuteEffect.h"
#include "features/pets/PetElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui
class PetElement;
class PetSvrData;
class ScrollListView;
class SingleDataElement;

// The pet bag (window 33): every owned pet in a virtualised grid, the team
// pets first, with the count against "/300"; the chosen pet's detail panel
// with its lock toggle and development buttons, which open the development
// window (43) on it; and the raise, battle, explore and catch tabs. Opened
// with no arguments (back to the top bar on closing) or [2] (back to the
// arena window). Talks to the server only to lock. Made once by the window
// manager and kept; main thread.
class PetWindow : public Window, public IPetChooser {
 public:
  class BagListAdpater;

  int32_t winOpen = 1;
  int32_t BtnState = 1;
  int32_t chooseIndex = 0;
  engine::Handle<PetElement> last;
  std::shared_ptr<PetSvrData> PetSvr;
  std::shared_ptr<BagListAdpater> bagListAdpater;
  // The level-up effect, made under the detail icon's parent on first use.
  GridExecuteEffect EquipEffect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Builds the display list and redraws the bag.
  void ShowWinData();
  void ChooseTarget(PetElement* cell, const std::shared_ptr<PetSvrData>& pet) override;
  void SetBtnState(int32_t tab);

  bool PetCatch(const std::string& code, int32_t eventId, int32_t result, const std::string& content);
  bool PetLock(const std::string& code, const NotifierManager::Args& args);
  bool PetUpgrade(const std::string& code, bool levelledUp);

 private:
  void ShowPoint();
  void SetTeamBtnState();
  void ShowLock(bool locked);
  void ShowDetail(const PetSvrData& pet);
  void WireTabs(bool petChosen);
  void OpenDevelop(int32_t mode);
  void Free();
  void Tip(const std::string& text);
  engine::Routine HideEffect(float wait);

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnLock;
  engine::Handle<engine::GameObject> lockOn;
  engine::Handle<engine::GameObject> lockOff;
  engine::Handle<engine::ui::Text> limitNum;
  engine::Handle<PetElement> petIcon;
  engine::Handle<engine::ui::Text> petName;
  engine::Handle<engine::ui::Slider> petExp;
  engine::Handle<engine::ui::Text> petExpVal;
  engine::Handle<engine::ui::Text> loyalVal;
  engine::Handle<engine::ui::Text> growVal;
  engine::Handle<engine::ui::Text> addVal;
  std::vector<engine::Handle<SingleDataElement>> listMainAttri;
  std::vector<engine::Handle<SingleDataElement>> listExplore;
  std::vector<engine::Handle<SingleDataElement>> listSkill;
  engine::Handle<engine::ui::Button> btnTrain;
  engine::Handle<engine::ui::Button> btnFeed;
  engine::Handle<engine::ui::Button> btnSmelt;
  engine::Handle<engine::ui::Button> btnSwallow;
  engine::Handle<engine::ui::Button> btnFree;
  engine::Handle<ScrollListView> bagScroll;
  engine::Handle<engine::RectTransform> bagGrid;
  std::array<engine::Handle<engine::ui::Button>, 4> tabs;
  engine::Handle<engine::GameObject> catchRedPoint;
  engine::Handle<engine::GameObject> txt_Tip;
  std::array<engine::Handle<engine::GameObject>, 4> groups;
  std::vector<std::shared_ptr<PetSvrData>> list_;
};
