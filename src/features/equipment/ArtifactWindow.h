#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "features/equipment/GridExecuteEffect.h"
#include "features/equipment/MaterialCells.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class EquipHoleElement;
class EquipSvrData;
class PropElement;
class Table;

// The artifact dialog (14) of a top-quality common or deify piece, in three
// tabs: star reset rerolls the attribute of the latest star, star up adds a
// star, and gems shows the piece's three holes (whose cells open the hole
// and gem popups themselves). Opened by the detail panel with the piece and
// an optional tab; redraws on the star, gem and hole replies. Made once by
// the window manager and kept; main thread.
class ArtifactWindow : public Window {
 public:
  std::shared_ptr<EquipSvrData> equipSvrData;
  int32_t winType = 0;
  engine::Handle<PropElement> EquipIcon;
  engine::Handle<engine::ui::Text> equipName;
  engine::Handle<engine::ui::Text> equipType;
  engine::Handle<engine::ui::Text> equipAdd;
  engine::Handle<Table> table;
  MaterialCells listMaterial;
  engine::Handle<engine::ui::Button> btnRecast;
  engine::Handle<engine::GameObject> Recast;
  engine::Handle<engine::GameObject> Inlay;
  std::vector<engine::Handle<EquipHoleElement>> listHole;
  bool materialFull = true;
  GridExecuteEffect EquipEffect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ChangeTab(int32_t tab);

 private:
  void BindStarView();
  void ShowHoles();
  void ShowCost();
  void TapReset();
  void TapUp();
  // Re-reads the piece by its own id: the events' ids are not used.
  void Reread();
  bool OnStar(const std::string& code, int32_t equipId);
  bool OnGem(const std::string& code, int32_t equipId);
  bool OnHole(const std::string& code, int32_t equipId);
  engine::Routine ShowResult(int32_t text, float wait);

  engine::Handle<engine::ui::Text> recastLabel_;
};
