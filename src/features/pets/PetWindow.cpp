/*
 * Shows the player's pets in a scrolling bag with a detail panel for the chosen one, and leads on
 * to the development window. ShowWinData copies the stored records into list_ and hands them to
 * the list through an adapter; ChooseTarget then makes one copy the current pet, clears the panel
 * and refills it through ShowDetail. PetSvr and last hold that choice, the pet and its cell, and
 * the click handlers and event handlers work from them. Server events redraw just the part they
 * concern. Controls must be bound in OnCreate before anything is drawn.
 */
#include "features/pets/PetWindow.h"

#include <algorithm>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "assets/SoundTypes.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetLevelCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/equipment/SingleDataElement.h"
#include "features/pets/PetDetailLines.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetRules.h"
#include "features/pets/PetWindowList.h"
#include "net/NetAPI.h"
#include "ui/lists/ScrollListView.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kTopBarMain = 1;
constexpr int32_t kArenaChallengerTab = 2;
constexpr int32_t kHelpText = 6;
constexpr int32_t kUpgradeText = 10099;
constexpr int32_t kNoPetBattleText = 10103;
constexpr int32_t kNoPetExploreText = 10104;
constexpr int32_t kExploreLevelText = 10063;
constexpr int32_t kExploreFeature = 9;
constexpr const char* kTabPaths[] = {"Bottom/grid_Btns/btn_Raise", "Bottom/grid_Btns/btn_Battle",
                                     "Bottom/grid_Btns/btn_Explore", "Bottom/grid_Btns/btn_Catch"};

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

}  // namespace

void PetWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  btnLock = Bind<engine::ui::Button>("Center/Info/btn_Lock");
  lockOn = BindObject("Center/Info/btn_Lock/Animator/img_on");
  lockOff = BindObject("Center/Info/btn_Lock/Animator/img_off");
  limitNum = Bind<engine::ui::Text>("Center/Info/Limit/Value");
  if (engine::GameObject* root = BindObject("Center/Info/Icon/IconRoot")) {
    petIcon = ElementFactory::Make<PetElement>(PetElement::kTemplatePath, root->GetTransform(), "PetWindow");
    // The template may fail to produce an icon, so the handle is tested before the object is
    // named; later uses test it again.
    if (PetElement* icon = petIcon.Get()) icon->GetGameObject().SetName("c_PetElement");
  }
  petName = Bind<engine::ui::Text>("Center/Info/Icon/txt_Name");
  petExp = Bind<engine::ui::Slider>("Center/Info/Icon/slider_Exp");
  petExpVal = Bind<engine::ui::Text>("Center/Info/Icon/slider_Exp/txt_ExpVal");
  loyalVal = Bind<engine::ui::Text>("Center/Info/Attribute/Base/Loyal/Value");
  growVal = Bind<engine::ui::Text>("Center/Info/Attribute/Base/GrowUp/Value");
  addVal = Bind<engine::ui::Text>("Center/Info/Attribute/Base/Add/Value");
  // The child objects are named from 1, so entry 0 of the vector is child "1". The explore and
  // skill lines below follow the same rule.
  for (int i = 1; i <= 8; ++i) listMainAttri.emplace_back(Bind<SingleDataElement>("Center/Info/Attribute/Main/" + std::to_string(i)));
  for (int i = 1; i <= 4; ++i) listExplore.emplace_back(Bind<SingleDataElement>("Center/Info/Attribute/Explore/" + std::to_string(i)));
  for (int i = 1; i <= 3; ++i) listSkill.emplace_back(Bind<SingleDataElement>("Center/Info/Attribute/Skill/" + std::to_string(i)));
  btnTrain = Bind<engine::ui::Button>("Center/Info/grid_Btns/btn_Train");
  btnFeed = Bind<engine::ui::Button>("Center/Info/grid_Btns/btn_Feed");
  btnSmelt = Bind<engine::ui::Button>("Center/Info/grid_Btns/btn_Smelt");
  btnSwallow = Bind<engine::ui::Button>("Center/Info/grid_Btns/btn_Swallow");
  btnFree = Bind<engine::ui::Button>("Center/Info/grid_Btns/btn_Free");
  bagScroll = Bind<ScrollListView>("Center/List/scroll_PetElement");
  bagGrid = Bind<engine::RectTransform>("Center/List/scroll_PetElement/Viewport/Content");
  txt_Tip = BindObject("Center/List/txt_Tip");
  for (size_t i = 0; i < tabs.size(); ++i) tabs[i] = Bind<engine::ui::Button>(kTabPaths[i]);
  catchRedPoint = BindObject(std::string(kTabPaths[3]) + "/Animator/RedPoint");
  // The four parts of the detail panel that ChooseTarget shows or hides together, depending on
  // whether a pet is chosen.
  groups = {BindObject("Center/Info/btn_Lock"), BindObject("Center/Info/Icon"), BindObject("Center/Info/Attribute"),
            BindObject("Center/Info/grid_Btns")};
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpText}); });
  GrowWithScreen(Bind<engine::RectTransform>("Center/List"));
}

void PetWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GamePetEvents::PetCatch, this, &PetWindow::PetCatch);
  Observers().Add(GamePetEvents::PetLock, this, &PetWindow::PetLock);
  Observers().Add(GamePetEvents::PetUpgrade, this, &PetWindow::PetUpgrade);
  // Kept until OnClose, where 1 leads back to the main top bar and any other value to the arena
  // window.
  winOpen = ControlSteps::FirstInt(args, 1);
  ShowWinData();
}

void PetWindow::OnClose() {
  Window::OnClose();
  // Stops a pending HideEffect first, since the effect is hidden right here and a routine left
  // waiting could cut short one played after the next opening.
  StopAllRoutines();
  EquipEffect.Hide();
  // Forgetting the cell and the pet means the next opening starts without a selection carried
  // over.
  last = nullptr;
  PetSvr.reset();
  chooseIndex = 0;
  if (winOpen == 1) {
    Windows().OpenWindow(WindowID::MainTitleWindow, {kTopBarMain});
  } else {
    Windows().OpenWindow(WindowID::CompetitionWindow, {kArenaChallengerTab});
  }
  // Scrolls the bag back to the top; x is kept because only the vertical position is reset.
  if (engine::RectTransform* grid = bagGrid.Get()) grid->SetAnchoredPosition({grid->AnchoredPosition().x, 0});
}

// Rebuilds the bag from the stored records. The list holds copies, so a later change to a stored
// record shows here once this runs again or a handler such as PetLock copies the record anew. A
// list without slots is filled from scratch and loses the selection, while one that has slots is
// refreshed in place and keeps it.
void PetWindow::ShowWinData() {
  std::vector<const PetSvrData*> stored;
  if (const auto list = DataManager::GetList<PetSvrData>()) stored.assign(list->begin(), list->end());
  list_.clear();
  for (const PetSvrData* pet : PetRules::DisplayOrder(stored, DataManager::Get<PetTeamData>())) {
    list_.push_back(std::make_shared<PetSvrData>(*pet));
  }
  const ScrollListView* shown = bagScroll.Get();
  // Existing slots mean the bag has been drawn before, so its cells can be reused.
  const bool redraw = shown && shown->SlotCount() > 0;
  bagListAdpater = std::make_shared<BagListAdpater>(list_, *this);
  if (!redraw) {
    last = nullptr;
    PetSvr.reset();
    if (ScrollListView* list = bagScroll.Get()) {
      // The old adapter is detached before the new one is set, and the selection was dropped above
      // so that nothing refers to a pet of the former list.
      list->SetAdapter(nullptr);
      list->SetAdapter(bagListAdpater);
    }
    if (engine::RectTransform* content = bagGrid.Get()) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    // With no pets there is no cell to choose from, so the detail panel is emptied here.
    if (list_.empty()) ChooseTarget(nullptr, nullptr);
    ControlSteps::SetActive(txt_Tip.Get(), list_.empty());
  } else {
    if (ScrollListView* list = bagScroll.Get()) list->RefreshView(bagListAdpater);
    if (PetSvr) {
      // The rebuilt list holds new objects, so the chosen pet is found again by id, not by
      // pointer. If it is still owned, PetSvr moves to the new copy; if it has gone, for instance
      // after being released, the last pet of the list takes its place, or none when the list is
      // empty.
      const auto kept = std::find_if(list_.begin(), list_.end(), [id = PetSvr->Id](const auto& p) { return p->Id == id; });
      if (kept != list_.end()) {
        PetSvr = *kept;
      } else {
        ChooseTarget(nullptr, list_.empty() ? nullptr : list_.back());
      }
    }
    ControlSteps::SetActive(txt_Tip.Get(), list_.empty());
  }
  ControlSteps::SetText(limitNum.Get(), PetRules::CountText(list_.size()));
  BtnState = 1;
  SetTeamBtnState();
  ShowPoint();
}

// Makes pet the current one and redraws the whole detail panel; a null pet hides it. A null cell
// leaves the highlight and chooseIndex untouched, which ShowWinData uses when it picks a pet
// without knowing its cell. The panel is cleared first and then filled, so values of the previous
// pet cannot remain.
void PetWindow::ChooseTarget(PetElement* cell, const std::shared_ptr<PetSvrData>& pet) {
  for (const auto& group : groups) ControlSteps::SetActive(group.Get(), pet != nullptr);
  if (cell) {
    chooseIndex = cell->bagIndex;
    // Choosing the same cell again must not switch its highlight off, hence the comparison.
    if (PetElement* previous = last.Get(); previous && previous != cell) previous->SetSelect(false);
    last = cell;
    cell->SetSelect(true);
  }
  PetSvr = pet;
  if (PetElement* icon = petIcon.Get()) icon->ShowPetInfoData(pet.get(), false);
  if (engine::ui::Text* name = petName.Get()) {
    // The name needs a table row and a remembered cell; otherwise the text is empty and takes the
    // colour of quality 1.
    const bool named = pet && pet->PetCsv && last;
    name->SetText(named ? pet->PetCsv->Name : "");
    name->SetColor(GlobalData::QualityColorOf(named ? pet->Quality : 1));
  }
  // Replaces the previous pet's click handlers with empty ones. ShowDetail wires the real ones
  // when there is a pet.
  for (auto* button : {btnTrain.Get(), btnFeed.Get(), btnSmelt.Get(), btnSwallow.Get(), btnFree.Get(), btnLock.Get()}) {
    ControlSteps::Wire(button, *this, std::nullopt, {});
  }
  ShowLock(pet && pet->isLock);
  ControlSteps::SetActive(petExp ? &petExp->GetGameObject() : nullptr, false);
  for (auto* text : {loyalVal.Get(), growVal.Get(), addVal.Get()}) ControlSteps::SetText(text, "");
  PetDetailLines::HideAll(listMainAttri, listExplore, listSkill);
  if (pet) ShowDetail(*pet);
  // The tabs are wired anew because their handlers capture whether a pet is chosen.
  WireTabs(pet != nullptr);
}

// Fills the panel ChooseTarget has just cleared and wires the development buttons. Without the
// system row the limits fall back to 0 and the rest is still drawn.
void PetWindow::ShowDetail(const PetSvrData& pet) {
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  if (!system) engine::Log::Error("PetWindow: no pet system row; the limits show as 0");
  const int32_t maxlevel = system ? system->maxlevel : 0;
  ControlSteps::SetActive(petExp ? &petExp->GetGameObject() : nullptr, true);
  ControlSteps::SetText(petExpVal.Get(), std::to_string(pet.Exp));
  if (pet.Level < maxlevel) {
    // The current level's row gives the experience needed: 30 of 120 sets the slider to 0.25 and
    // the text to "30/120". Requiring a need above 0 avoids a division by zero, and without a
    // usable row the plain experience written above stays.
    if (const auto* row = DataManager::Get<PetLevelCsvData>(RecordKey::Int(pet.Level)); row && row->Exp > 0) {
      if (petExp) petExp->SetValue(static_cast<float>(pet.Exp) / static_cast<float>(row->Exp));
      ControlSteps::SetText(petExpVal.Get(), std::to_string(pet.Exp) + "/" + std::to_string(row->Exp));
    }
  } else {
    if (petExp) petExp->SetValue(1);
    ControlSteps::SetText(petExpVal.Get(), "满级");
  }
  ControlSteps::SetText(loyalVal.Get(), PetDetailLines::LoyaltyText(pet));
  // Up to quality 6 the growth is shown against its maximum; above that a fixed text says the
  // evolution succeeded.
  ControlSteps::SetText(growVal.Get(), pet.Quality <= 6 ? std::to_string(pet.GrowthVal) + "/" +
                                                              std::to_string(system ? system->maxgrowthvalue : 0)
                                                        : "进化成功");
  ControlSteps::SetText(addVal.Get(), PetDetailLines::BonusText(pet));
  PetDetailLines::Show(pet, listMainAttri, listExplore, listSkill, PetDetailLines::Attribute23::Integer, "PetWindow");
  const PetRules::DevelopButtons shown = PetRules::ButtonsFor(pet, maxlevel, system ? system->starmax : 0);
  ControlSteps::SetActive(btnFeed ? &btnFeed->GetGameObject() : nullptr, shown.feed);
  ControlSteps::SetActive(btnSmelt ? &btnSmelt->GetGameObject() : nullptr, shown.smelt);
  ControlSteps::SetActive(btnSwallow ? &btnSwallow->GetGameObject() : nullptr, shown.swallow);
  // The number passed on is the development window's mode for that button. Each handler reads
  // PetSvr when clicked, so it acts on the latest copy of the pet, not on the one drawn here.
  ControlSteps::Wire(btnTrain.Get(), *this, eSEType::ui_Button01, [this] { OpenDevelop(1); });
  ControlSteps::Wire(btnFeed.Get(), *this, eSEType::ui_Button01, [this] { OpenDevelop(8); });
  ControlSteps::Wire(btnSmelt.Get(), *this, eSEType::ui_Button01, [this] { OpenDevelop(2); });
  ControlSteps::Wire(btnSwallow.Get(), *this, eSEType::ui_Button01, [this] { OpenDevelop(3); });
  ControlSteps::Wire(btnFree.Get(), *this, eSEType::ui_Button01, [this] { Free(); });
  ControlSteps::Wire(btnLock.Get(), *this, eSEType::ui_Button01, [this] {
    // Sends 2 for a locked pet and 1 for an unlocked one. The lock picture does not change here;
    // PetLock redraws it when the event arrives.
    if (PetSvr) NetAPI::LockPet(PetSvr->isLock ? 2 : 1, PetSvr->Id);
  });
}

// Wires the four tabs for the current choice. petChosen is captured by value, so this has to run
// again whenever a pet is chosen or cleared, as ChooseTarget does.
void PetWindow::WireTabs(bool petChosen) {
  ControlSteps::Wire(tabs[0].Get(), *this, eSEType::ui_Button01, [this, petChosen] {
    if (petChosen) SetBtnState(1);
  });
  ControlSteps::Wire(tabs[1].Get(), *this, eSEType::ui_Button01, [this, petChosen] {
    if (!petChosen) return Tip(Localization::GetText(kNoPetBattleText, ""));
    SetBtnState(2);
    Windows().OpenWindow(WindowID::PetDevelopWindow, {5});
  });
  ControlSteps::Wire(tabs[2].Get(), *this, eSEType::ui_Button01, [this, petChosen] {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    const int32_t open = DataHelper::GetSystemOpenLevel(kExploreFeature);
    // The level is tested before the pet, so a player below it sees the level tip even with no pet
    // chosen. With an opening level of 30, level 29 is refused and 30 passes. A missing user
    // record is refused too.
    if (!user || user->level < open) {
      return Tip(TextFormat::Format(Localization::GetText(kExploreLevelText, ""), {std::to_string(open)}));
    }
    if (!petChosen) return Tip(Localization::GetText(kNoPetExploreText, ""));
    SetBtnState(3);
    Windows().OpenWindow(WindowID::PetDevelopWindow, {6});
  });
  // Catching needs no chosen pet, so this tab opens its window without a check.
  ControlSteps::Wire(tabs[3].Get(), *this, eSEType::ui_Button01, [this] {
    SetBtnState(4);
    Windows().OpenWindow(WindowID::PetDevelopWindow, {7});
  });
}

void PetWindow::OpenDevelop(int32_t mode) {
  if (!PetSvr) return;
  // The development window receives its own copy, so a later replacement of PetSvr here does not
  // reach it.
  Windows().OpenWindow(WindowID::PetDevelopWindow, {mode, std::make_shared<PetSvrData>(*PetSvr)});
}

void PetWindow::Free() {
  if (!PetSvr) return;
  // The lock and the pet's places in the adventure and fight teams decide whether it may be freed.
  // A refusal carries the id of the text to show; otherwise mode 4 of the development window takes
  // over, and nothing is released here.
  const auto refusal = PetRules::FreeRefusal(PetSvr->isLock, DataHelper::GetPetAdventurePos(PetSvr->Id),
                                             DataHelper::GetPetFightPos(PetSvr->Id));
  if (refusal) return Tip(Localization::GetText(*refusal, ""));
  OpenDevelop(4);
}

void PetWindow::Tip(const std::string& text) { Windows().ShowTips(text); }

void PetWindow::SetBtnState(int32_t tab) {
  BtnState = tab;
  SetTeamBtnState();
}

void PetWindow::SetTeamBtnState() {
  for (size_t i = 0; i < tabs.size(); ++i) {
    engine::ui::Button* tab = tabs[i].Get();
    if (!tab) continue;
    // BtnState counts from 1 and the array from 0, so state 2 lights tabs[1].
    const bool on = BtnState == static_cast<int32_t>(i + 1);
    engine::Transform& root = tab->GetGameObject().GetTransform();
    for (const char* part : {"Animator/img_on", "Animator/txt_on"}) {
      if (engine::Transform* t = root.Find(part)) t->GetGameObject().SetActive(on);
    }
    for (const char* part : {"Animator/img_off", "Animator/txt_off"}) {
      if (engine::Transform* t = root.Find(part)) t->GetGameObject().SetActive(!on);
    }
  }
}

void PetWindow::ShowPoint() {
  const auto* team = DataManager::Get<PetTeamData>();
  // Without a team record the point is shown, as if catches were left; with one, it goes once the
  // count reaches 0.
  ControlSteps::SetActive(catchRedPoint.Get(), !team || team->CatchCount > 0);
}

void PetWindow::ShowLock(bool locked) {
  ControlSteps::SetActive(lockOn.Get(), locked);
  ControlSteps::SetActive(lockOff.Get(), !locked);
}

bool PetWindow::PetCatch(const std::string&, int32_t, int32_t, const std::string&) {
  ShowPoint();
  return false;
}

// Reads the lock state back from the stored record instead of flipping its own flag, so the
// picture follows the data. That record has to be updated before the event is sent. Just the
// chosen cell and the lock icon are redrawn, and without a cell, a pet or a stored record nothing
// changes.
bool PetWindow::PetLock(const std::string&, const NotifierManager::Args&) {
  PetElement* cell = last.Get();
  if (!cell || !PetSvr) return false;
  const auto* stored = DataManager::Get<PetSvrData>(RecordKey::Int(PetSvr->Id));
  if (!stored) return false;
  PetSvr = std::make_shared<PetSvrData>(*stored);
  cell->ShowPetData(PetSvr.get(), cell->bagIndex);
  ShowLock(PetSvr->isLock);
  return false;
}

// Shows the upgrade tip for every such event, but plays the effect only when a level was gained.
// The effect hangs under the icon's parent; without an icon the wait is 0 and it is hidden at
// once.
bool PetWindow::PetUpgrade(const std::string&, bool levelledUp) {
  Tip(Localization::GetText(kUpgradeText, ""));
  if (!levelledUp) return false;
  PetElement* icon = petIcon.Get();
  engine::Transform* root = icon ? icon->GetTransform().Parent() : nullptr;
  const float wait = root ? EquipEffect.Play(*root) : 0.0f;
  // Without a clip to wait for, the effect goes at once.
  if (wait <= 0 || StartRoutine(HideEffect(wait)) == 0) EquipEffect.Hide();
  return false;
}

// Waits out the effect and then hides it. It uses the window's own member after the wait, which is
// why OnClose stops the routines.
engine::Routine PetWindow::HideEffect(float wait) {
  co_await engine::WaitForSeconds(wait);
  EquipEffect.Hide();
}
