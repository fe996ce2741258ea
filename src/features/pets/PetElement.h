#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/windows/Element.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PetCsvData;
class PetSvrData;

// The square pet cell drawn wherever a pet shows: the pet window's bag and
// detail icon, the pet detail popup, the development window's lists, slots
// and teams, and another player's pets. Made from "UI/Element/c_PetElement";
// one Show operation per display mode, each a complete redraw that decides
// the frame, the team mark, the lock, the stars and what a tap does. The
// pet shown is kept as a copy taken at Show time; the cell never writes the
// store: its taps call the window it lives in (PetElementOwners.h), open
// the pet detail popup or send a team request. Owned by the scene tree of
// its window or list; main thread only.
class PetElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_PetElement";
  // The development window's kinds of team slot.
  static constexpr int32_t kBattleScreen = 0;
  static constexpr int32_t kFightTeam = 5;
  static constexpr int32_t kAdventureTeam = 6;

  engine::ui::Image* Quality = nullptr;
  engine::ui::Image* Icon = nullptr;
  engine::GameObject* Pos = nullptr;
  engine::ui::Image* imgPos = nullptr;
  engine::GameObject* Lock = nullptr;
  engine::GameObject* Star = nullptr;
  std::vector<engine::GameObject*> listStar;
  engine::GameObject* Select = nullptr;
  engine::GameObject* New = nullptr;
  engine::ui::Button* btnDel = nullptr;
  engine::ui::Text* Level = nullptr;
  std::shared_ptr<PetSvrData> petSvrData;
  const ::PetCsvData* PetCsvData = nullptr;
  int32_t bagIndex = -1;
  int32_t assisPos = 0;

  PetElement() = default;

  void OnCreate() override;

  // The modes. A mode given no pet (or no row) draws the empty cell, which
  // has no tap.
  void ShowPetData(const PetSvrData* petSvr, int32_t index);
  void ShowPetInfoData(const PetSvrData* petSvr, bool showPos);
  void ShowDevelopBag(const PetSvrData* petSvr);
  void ShowMaterialPet(const PetSvrData* petSvr);
  void ShowDevelopMain(const PetSvrData* petSvr);
  // winType: kFightTeam or kAdventureTeam for the development window's team
  // slots, whose remove button takes the pet out of its team;
  // kBattleScreen for the battle screen, where the slot is only shown.
  void ShowDevelopAssis(const PetSvrData* petSvr, int32_t pos, int32_t winType);
  void ShowRankDetailPet(const PetSvrData* petSvr, int32_t pos);
  void ShowPetCsv(const ::PetCsvData* petCsv);
  // These two leave the cell's tap as it was.
  void ShowIcon(const std::string& icon, int32_t quality);
  void ShowMonsterIcon(int32_t MonsterId);

  // Lights stars 1 to star of the six and hides the others.
  void SetStar(int32_t star);
  void SetSelect(bool enable);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  // A clone binds its own parts when it is created.
  PetElement(const PetElement& other) : Element(other) {}

 private:
  using TapAction = std::function<void()>;

  // The steps every pet mode starts with; false when there is no pet, after
  // drawing the empty cell.
  bool DrawPet(const PetSvrData* petSvr, bool hideSelect);
  // The team mark of the pet as the teams hold it; with fightOnly the
  // adventure team is not looked at. Empty for none.
  [[nodiscard]] static std::string_view TeamMark(int32_t petId, bool fightOnly);
  [[nodiscard]] static std::string_view FightMark(int32_t pos);
  void ShowMark(std::string_view mark);
  void HideMarks();
  void ShowFrame(int32_t quality);
  void SetPicture(engine::ui::Image* image, const std::string& atlas, std::string_view name);
  void SetLevelText(std::string text);
  void ClearTap();
  void WireTap(TapAction action);
  // Sends the slot's team with the slot emptied.
  void RemoveFromTeam(int32_t winType) const;

  engine::ui::Button* tap_ = nullptr;
};
