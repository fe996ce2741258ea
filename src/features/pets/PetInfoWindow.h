#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
class PetElement;
class PetSvrData;
class SingleDataElement;

// The pet detail popup (48): one pet, or two side by side, read-only: icon,
// name in its quality colour, experience, loyalty, growth (from quality 5),
// bonus, the eight base attributes, the four exploration values and up to
// three skills. Opened with [pet] or [pet, pet] (std::shared_ptr<PetSvrData>
// each, kept as given even when the store drops it); with no arguments it
// shows its previous first pet. A tap on the mask closes it; it sends
// nothing. Made once by the window manager and kept; main thread.
class PetInfoWindow : public Window {
 public:
  // One panel's widgets, found under its path when the window is created.
  struct Panel {
    engine::Handle<engine::GameObject> root;
    engine::Handle<PetElement> petIcon;
    engine::Handle<engine::ui::Text> petName;
    engine::Handle<engine::ui::Text> petExpVal;
    engine::Handle<engine::ui::Text> loyalVal;
    engine::Handle<engine::GameObject> growRow;
    engine::Handle<engine::ui::Text> growVal;
    engine::Handle<engine::ui::Text> addVal;
    std::vector<engine::Handle<SingleDataElement>> listMainAttri;
    std::vector<engine::Handle<SingleDataElement>> listExplore;
    std::vector<engine::Handle<SingleDataElement>> listSkill;
  };

  std::shared_ptr<PetSvrData> PetSvr;
  std::shared_ptr<PetSvrData> PetSvr1;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowPet();
  void ShowPet1();

  [[nodiscard]] const Panel& First() const { return panel_; }
  [[nodiscard]] const Panel& Second() const { return panel1_; }

 private:
  Panel BindPanel(const std::string& path);
  static void Fill(const Panel& panel, const PetSvrData* pet);

  Panel panel_;
  Panel panel1_;
};
