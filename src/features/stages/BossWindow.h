#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class BossElement;
class BossOtherElement;
class Table;

// The demon and spread bosses (window 55). Tab 1 lists the demon bosses
// (stage rows of type 9, BossElement) with the demon fights left today;
// tab 2 the spread bosses the server handed out (BossOtherElement, in
// ascending key order) with the spread fights left today. The ticket text
// shows the challenge tickets held. The demon and spread begin replies open
// the battle while the window is open. Opened by the main screen's boss
// button and by the result screen after a demon or spread fight, on the tab
// of its first argument (1 when none). Made once by the window manager and
// kept; main thread only.
class BossWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 15;
  static constexpr int32_t kDemonConstant = 11;
  static constexpr int32_t kSpreadConstant = 14;
  static constexpr int32_t kTicketItem = 100167;

  // The tabs: the spread bosses, the demons.
  static constexpr int32_t kSpreadTab = 0;
  static constexpr int32_t kDemonTab = 1;
  int32_t winType = kSpreadTab;
  std::vector<engine::Handle<BossElement>> listBoss;
  std::vector<engine::Handle<BossOtherElement>> listBossOther;

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Text> bossTime;
  engine::Handle<engine::ui::Text> Ticket;
  engine::Handle<Table> tabs;
  engine::Handle<engine::GameObject> demonList;
  engine::Handle<engine::GameObject> spreadList;
  engine::Handle<engine::RectTransform> demonContent;
  engine::Handle<engine::RectTransform> spreadContent;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ResetBossSelect();
  void SetTeamBtnState() {}

  bool StageBossBegin(const std::string& code, int32_t stageId);
  bool StageOtherBossBegin(const std::string& code, int32_t key);

 private:
  void ChangeTab(int32_t index);
  void ShowCount(int32_t constantId, int32_t recordId);
  void ShowDemons();
  void ShowSpreads();
};
