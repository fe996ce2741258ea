/*
 * Draws a pet cell for its display modes and wires what a tap on it does. The pet modes pass
 * through DrawPet, which copies the pet, clears the old tap and draws the common parts; the mode
 * then adds its team mark, remove button or tap, so those steps must come after DrawPet. Taps use
 * the copy in petSvrData and look up their window when pressed. Table rows, plain icons and
 * monsters have no stored pet and are drawn by separate paths that share the small drawing
 * helpers.
 */
#include "features/pets/PetElement.h"

#include <any>
#include <map>
#include <utility>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/PetCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pets/PetElementOwners.h"
#include "features/pets/PetTeamRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElementWindows.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kStarCount = 6;
// An empty cell wears the frame of quality 1.
constexpr int32_t kEmptyQuality = 1;
// Sprites of the "main" atlas: the first marks fight position 0, the second any other fight
// position, the third the adventure team.
constexpr std::string_view kMainPetMark = "ui_main_GridPet01";
constexpr std::string_view kAssistantMark = "ui_main_GridPet02";
constexpr std::string_view kAdventureMark = "ui_main_GridPet03";

void SetShown(engine::GameObject* object, bool shown) { ControlSteps::SetActive(object, shown); }
// Keeps GetGameObject from being called on an image that was not bound.
void SetShown(engine::ui::Image* image, bool shown) { SetShown(image ? &image->GetGameObject() : nullptr, shown); }

// The any holds exactly a std::shared_ptr<PetSvrData>, so the popup has to read it back as that
// type; a raw pointer or a pointer to const would not match.
void OpenPetInfo(std::shared_ptr<PetSvrData> pet) {
  PropElementWindows::Open(WindowID::PetInfoWindow, {std::any(std::move(pet))});
}

// Looked up at each tap and not stored, so the cell holds no pointer to a window. Callers must
// handle null.
IPetDevelop* DevelopWindow() { return PropElementWindows::FindOwner<IPetDevelop>(WindowID::PetDevelopWindow, "PetElement"); }

}  // namespace

// Plain new is needed because the copy constructor is protected and make_unique could not reach
// it. That constructor copies the Element base alone, so the clone starts with null parts, no
// stars and bagIndex -1 until its own OnCreate.
std::unique_ptr<engine::Component> PetElement::Clone() const {
  return std::unique_ptr<engine::Component>(new PetElement(*this));
}

void PetElement::OnCreate() {
  Element::OnCreate();
  Quality = Bind<engine::ui::Image>("offset/img_Bg");
  Icon = Bind<engine::ui::Image>("offset/img_Icon");
  Pos = BindObject("offset/Pos");
  imgPos = Bind<engine::ui::Image>("offset/Pos/imgPos");
  Lock = BindObject("offset/img_Lock");
  Star = BindObject("offset/Star");
  // Emptied first so that a second run cannot leave more than six entries. Object names count from
  // 1 and the list from 0, so imgStar1 is listStar[0].
  listStar.clear();
  for (int32_t n = 1; n <= kStarCount; ++n) listStar.push_back(BindObject("offset/Star/imgStar" + std::to_string(n)));
  Select = BindObject("offset/img_Select");
  New = BindObject("offset/img_New");
  btnDel = Bind<engine::ui::Button>("offset/btn_Del");
  Level = Bind<engine::ui::Text>("offset/txt_Lv");
  engine::GameObject& root = CachedGameObject();
  tap_ = root.GetComponent<engine::ui::Button>();
  // A template without a button on its root gets one here, so the modes can wire a tap on the
  // whole cell.
  if (!tap_) tap_ = &root.AddComponent<engine::ui::Button>();
  ClearTap();
}

// The index is stored before the empty check, so an empty cell knows its place in the bag too.
// This mode asks DrawPet to hide the highlight; the other pet modes leave it as it was while a pet
// is shown.
void PetElement::ShowPetData(const PetSvrData* petSvr, int32_t index) {
  bagIndex = index;
  if (!DrawPet(petSvr, true)) return;
  ShowMark(TeamMark(petSvr->Id, false));
  WireTap([this] {
    // The cell lights its own highlight before the window hears of the choice, so it is lit even
    // when no window answers.
    SetShown(Select, true);
    if (auto* window = PropElementWindows::FindOwner<IPetChooser>(WindowID::PetWindow, "PetElement")) {
      window->ChooseTarget(this, petSvrData);
    }
  });
}

void PetElement::ShowPetInfoData(const PetSvrData* petSvr, bool showPos) {
  if (!DrawPet(petSvr, false)) return;
  if (showPos) ShowMark(TeamMark(petSvr->Id, false));
}

void PetElement::ShowDevelopBag(const PetSvrData* petSvr) {
  if (!DrawPet(petSvr, false)) return;
  ShowMark(TeamMark(petSvr->Id, false));
  WireTap([this] {
    if (IPetDevelop* window = DevelopWindow()) window->ChoosePet(petSvrData);
  });
}

void PetElement::ShowMaterialPet(const PetSvrData* petSvr) {
  if (!DrawPet(petSvr, false)) return;
  // DrawPet has just hidden the remove button, so it must be shown after that call. The cell
  // itself gets no tap in this mode.
  SetShown(btnDel ? &btnDel->GetGameObject() : nullptr, true);
  ControlSteps::Wire(btnDel, *this, eSEType::ui_Button01, [] {
    if (IPetDevelop* window = DevelopWindow()) window->ClearSmeltSwallowChoose();
  });
}

// Looks at the fight team alone for the mark, so a pet that is only on an adventure shows none
// here.
void PetElement::ShowDevelopMain(const PetSvrData* petSvr) {
  if (!DrawPet(petSvr, false)) return;
  ShowMark(TeamMark(petSvr->Id, true));
  WireTap([] {
    IPetDevelop* window = DevelopWindow();
    if (!window) return;
    // The position must be set before the list is opened, because the list is shown for the slot
    // held in the window's state.
    window->SetChoosePos(0);
    window->ShowPetbag();
  });
}

// Draws a team slot, taking the mark from the slot's position and kind and not from a search of
// the teams. The position is kept in assisPos because RemoveFromTeam needs it when the button is
// pressed later.
void PetElement::ShowDevelopAssis(const PetSvrData* petSvr, int32_t pos, int32_t winType) {
  assisPos = pos;
  if (!DrawPet(petSvr, false)) return;
  ShowMark(winType == kAdventureTeam ? kAdventureMark : FightMark(pos));
  const PetTeamData* team = DataManager::Get<PetTeamData>();
  const bool adventureRuns = team && team->AdventureStartTime > 0;
  // A fight slot can always be emptied, a battle screen slot never, and an adventure slot only
  // while AdventureStartTime is not above 0. Having no team record counts as no adventure running.
  const bool removable = winType != kBattleScreen && !(winType == kAdventureTeam && adventureRuns);
  SetShown(btnDel ? &btnDel->GetGameObject() : nullptr, removable);
  if (!removable) return;
  ControlSteps::Wire(btnDel, *this, eSEType::ui_PetDown, [this, winType] { RemoveFromTeam(winType); });
}

// The mark follows the given position, since TeamMark would look the pet up in the stored teams
// instead.
void PetElement::ShowRankDetailPet(const PetSvrData* petSvr, int32_t pos) {
  if (!DrawPet(petSvr, false)) return;
  ShowMark(FightMark(pos));
  WireTap([this] { OpenPetInfo(petSvrData); });
}

// Keeps the row by pointer, so the row must live as long as the cell may be tapped. There is no
// real pet behind it: petSvrData is cleared, all stars are dark, and a tap builds a preview pet
// from the row for the popup.
void PetElement::ShowPetCsv(const ::PetCsvData* petCsv) {
  PetCsvData = petCsv;
  petSvrData = nullptr;
  ClearTap();
  SetShown(btnDel ? &btnDel->GetGameObject() : nullptr, false);
  SetShown(Pos, false);
  SetShown(Lock, false);
  SetShown(Select, false);
  SetShown(New, false);
  if (!petCsv) {
    ShowFrame(kEmptyQuality);
    SetShown(Icon, false);
    SetShown(Star, false);
    SetLevelText("");
    return;
  }
  SetShown(Icon, true);
  SetShown(Star, true);
  SetStar(0);
  ShowFrame(petCsv->quality);
  SetPicture(Icon, "icon", petCsv->icon);
  SetLevelText("等级1");
  WireTap([this] {
    if (PetCsvData) OpenPetInfo(std::make_shared<PetSvrData>(PetSvrData::Preview(*PetCsvData, 0)));
  });
}

void PetElement::ShowIcon(const std::string& icon, int32_t quality) {
  HideMarks();
  ShowFrame(quality);
  SetShown(Icon, true);
  SetPicture(Icon, "icon", icon);
  SetLevelText("");
}

// The frame number comes from the monster's Type. When there is no row the marks are already
// hidden, but the frame, picture and level text stay as they were.
void PetElement::ShowMonsterIcon(int32_t MonsterId) {
  HideMarks();
  const auto* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int(MonsterId));
  if (!monster) {
    Debuger::LogWarning("PetElement: no monster row " + std::to_string(MonsterId));
    return;
  }
  ShowFrame(monster->Type);
  SetShown(Icon, true);
  SetPicture(Icon, "icon", monster->resource);
  SetLevelText("等级" + std::to_string(monster->level));
}

void PetElement::SetStar(int32_t star) {
  // With star 4, indexes 0 to 3 are shown and 4 and 5 hidden; 0 or less hides all, and 6 or more
  // shows all.
  for (int32_t n = 0; n < static_cast<int32_t>(listStar.size()); ++n) {
    SetShown(listStar[static_cast<size_t>(n)], n < star);
  }
}

void PetElement::SetSelect(bool enable) { SetShown(Select, enable); }

bool PetElement::DrawPet(const PetSvrData* petSvr, bool hideSelect) {
  // The copy keeps the cell independent of later changes in the store, and taps hand out this
  // copy.
  petSvrData = petSvr ? std::make_shared<PetSvrData>(*petSvr) : nullptr;
  SetShown(btnDel ? &btnDel->GetGameObject() : nullptr, false);
  ShowFrame(kEmptyQuality);
  // Cleared before the empty check, so a reused cell that now has no pet cannot still act for the
  // old one.
  ClearTap();
  if (hideSelect) SetShown(Select, false);
  if (!petSvr) {
    SetShown(Pos, false);
    SetShown(Lock, false);
    SetShown(Star, false);
    SetShown(Select, false);
    SetShown(New, false);
    SetShown(Icon, false);
    SetLevelText("");
    return false;
  }
  SetShown(Icon, true);
  SetShown(Pos, false);
  SetShown(New, false);
  ShowFrame(petSvr->Quality);
  if (petSvr->PetCsv) {
    SetPicture(Icon, "icon", petSvr->PetCsv->icon);
  } else {
    Debuger::LogWarning("PetElement: pet " + std::to_string(petSvr->Id) + " has no pet row; drawn without a picture");
    // An empty name removes the sprite, so a reused cell does not keep the previous pet's picture.
    SetPicture(Icon, "icon", "");
  }
  SetShown(Lock, petSvr->isLock);
  SetShown(Star, true);
  SetStar(petSvr->Star);
  SetLevelText("等级" + std::to_string(petSvr->Level));
  return true;
}

// The fight team is asked first, so a pet in both teams wears its fight mark. A position below 0
// means not in that team. The returned views point at constants and stay valid.
std::string_view PetElement::TeamMark(int32_t petId, bool fightOnly) {
  const int32_t fightPos = DataHelper::GetPetFightPos(petId);
  if (fightPos >= 0) return FightMark(fightPos);
  if (!fightOnly && DataHelper::GetPetAdventurePos(petId) >= 0) return kAdventureMark;
  return {};
}

std::string_view PetElement::FightMark(int32_t pos) { return pos == 0 ? kMainPetMark : kAssistantMark; }

void PetElement::ShowMark(std::string_view mark) {
  SetShown(Pos, !mark.empty());
  if (!mark.empty()) SetPicture(imgPos, "main", mark);
}

void PetElement::HideMarks() {
  SetShown(Pos, false);
  SetShown(Lock, false);
  SetShown(Star, false);
  SetShown(Select, false);
  SetShown(New, false);
  SetShown(btnDel ? &btnDel->GetGameObject() : nullptr, false);
}

// Quality 3 gives "ui_main_Grid03"; the 0 is fixed text, so the names fit one-digit qualities.
void PetElement::ShowFrame(int32_t quality) {
  SetPicture(Quality, "main", "ui_main_Grid0" + std::to_string(quality));
}

void PetElement::SetPicture(engine::ui::Image* image, const std::string& atlas, std::string_view name) {
  if (!image) return;
  image->SetSprite(name.empty() ? nullptr : ResourceManager::GetSingleton()->GetSprite(atlas, name));
}

void PetElement::SetLevelText(std::string text) { ControlSteps::SetText(Level, std::move(text)); }

void PetElement::ClearTap() {
  if (tap_) tap_->OnClick().RemoveAllListeners();
}

void PetElement::WireTap(TapAction action) { ControlSteps::Wire(tap_, *this, eSEType::ui_Button01, std::move(action)); }

// Sends the whole team, not just the change. A team of {0: 11, 1: 12, 2: 13} with assisPos 1 goes
// out as {0: 11, 1: 0, 2: 13}, where 0 means an empty slot. The map is a local copy, so the store
// and the cell stay unchanged here; a position not in the map sends the team as it was.
void PetElement::RemoveFromTeam(int32_t winType) const {
  if (winType != kFightTeam && winType != kAdventureTeam) {
    Debuger::LogWarning("PetElement: slot kind " + std::to_string(winType) + " has no team to remove from");
    return;
  }
  std::map<int32_t, int32_t> team = PetTeamRules::TeamOf(DataManager::Get<PetTeamData>(), winType == kFightTeam);
  if (auto slot = team.find(assisPos); slot != team.end()) slot->second = 0;
  if (winType == kFightTeam) {
    NetAPI::FightPetTeam(team);
  } else {
    NetAPI::AdventurePetTeam(team);
  }
}
