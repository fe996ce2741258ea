#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class OfflineCsvData;

// The offline-reward upgrades (window 68): the six tracks (three of
// experience, three of coin) with their current levels, and for the chosen
// track its description, the cost and level of the next level and the
// upgrade button, or the maximum mark. An upgrade sends one request; the
// reply's event redraws from the store. Opened by the main screen without
// arguments; made once by the window manager and kept. Main thread only.
class OfflineWindow : public Window {
 public:
  static constexpr const char* kLevelPrefix = "等级";

  // The track whose detail shows: 0 for none, else 1 to 6.
  int32_t chooseType = 0;

  // One track button: its title, its level and its selection mark.
  struct TrackButton {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> value;
    engine::Handle<engine::GameObject> select;
  };
  // btnExp1 to btnExp3 and btnCoin1 to btnCoin3, in track order.
  std::array<TrackButton, 6> tracks;

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::GameObject> Hide;
  engine::Handle<engine::GameObject> Info;
  engine::Handle<engine::GameObject> Upgrade;
  engine::Handle<engine::GameObject> Max;
  engine::Handle<engine::ui::Text> chooseName;
  engine::Handle<engine::ui::Text> chooseLv;
  engine::Handle<engine::ui::Text> chooseDesc;
  engine::Handle<engine::ui::Text> CostVal;
  engine::Handle<engine::ui::Text> LvRequire;
  engine::Handle<engine::ui::Button> btnUpgrade;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowWinData();
  void ShowChooseInfo(int32_t type);
  // Redraws after an upgrade reply, the chosen track kept; never reports the
  // event handled.
  bool OfflineUpgrade(const std::string& code, const NotifierManager::Args& args);

 private:
  void OnUpgrade(const OfflineCsvData& next);
};
