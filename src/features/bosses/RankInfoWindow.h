#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PetElement;
class PropElement;
class RankDetailData;

// Another player as the server last saw them (window 52): name, level or
// deify level, VIP, title, the figure and name of the skin, the worn
// equipment with the combat score, up to five pets and twelve attributes.
// Read-only; its only actions are closing it and the icons' own detail
// taps. Opened with the player's RankDetailData by the arena and role
// listeners; closes itself when opened without one. Made once by the window
// manager and kept, with its icons and model; main thread only.
class RankInfoWindow : public Window {
 public:
  static constexpr int32_t kEquipSlots = 14;
  static constexpr int32_t kPetCells = 5;
  static constexpr int32_t kAttributeTexts = 12;
  static constexpr const char* kEquipTemplate = "UI/Element/c_PropElement";

  std::shared_ptr<const RankDetailData> rankDetailData;
  std::array<engine::Handle<engine::Transform>, kEquipSlots> listEquipTf{};
  // Equipment icons made so far, by position; hidden and reused.
  std::map<int32_t, engine::Handle<PropElement>> dicEquip;
  std::array<engine::Handle<PetElement>, kPetCells> dicPets{};
  std::array<engine::Handle<engine::ui::Text>, kAttributeTexts> listAttribute{};
  engine::Handle<engine::GameObject> playerModel;

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnBg;
  engine::Handle<engine::ui::Text> roleName;
  engine::Handle<engine::ui::Text> level;
  engine::Handle<engine::ui::Text> levelTitle;
  engine::Handle<engine::ui::Text> vipLv;
  engine::Handle<engine::ui::Image> title;
  engine::Handle<engine::ui::Text> Score;
  engine::Handle<engine::ui::Text> SkinName;
  engine::Handle<engine::Transform> playerIcon;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();

 private:
  void ShowEquipment();
  void ShowPets();
};
