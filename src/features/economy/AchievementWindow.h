#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "features/economy/AchievementRules.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui
class AchievementAllElement;
class ScrollListView;
class Table;
class TitleCsvData;

// The achievements and titles (window 31). Page 1 lists the achievements:
// an overview of every group's share and one tab per group with its rows
// and claim buttons, a red point on a group with a reward waiting. Page 2
// lists the titles, all, owned and not owned, from which one is worn. Claims
// and title changes go to the server; the task listener's events redraw.
// Made once by the window manager and kept; opened by the main screen.
// Main thread only.
class AchievementWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 9;
  static constexpr float kAchievementWidth = 530;
  static constexpr float kAchievementHeight = 120;
  static constexpr float kTitleWidth = 530;
  static constexpr float kTitleHeight = 180;

  class AchieveListAdpater;
  class TitleListAdpater;

  // 1 achievements, 2 titles; 0 right after opening, so the first page
  // selection always draws.
  int32_t winState = 1;
  // The tab of the page, from 1; 0 whenever the page changes.
  int32_t winType = 1;
  std::map<int32_t, AchievementRules::Rows> dicAchieveTask;
  std::map<int32_t, std::vector<const TitleCsvData*>> dicTitle;
  std::vector<engine::Handle<AchievementAllElement>> listAllAchieve;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnAttribute;
  engine::Handle<Table> pageTabs;
  engine::Handle<Table> groupTabs;
  engine::Handle<Table> titleTabs;
  engine::Handle<engine::ui::Text> txtTitle;
  engine::Handle<engine::GameObject> listAchievement;
  engine::Handle<engine::GameObject> listTitle;
  engine::Handle<engine::GameObject> overview;
  engine::Handle<engine::RectTransform> overviewContent;
  engine::Handle<engine::ui::Slider> overviewSlider;
  engine::Handle<engine::ui::Text> overviewValue;
  engine::Handle<ScrollListView> achieveList;
  engine::Handle<engine::RectTransform> achieveContent;
  engine::Handle<engine::ui::Text> groupName;
  engine::Handle<engine::ui::Slider> groupSlider;
  engine::Handle<engine::ui::Text> groupValue;
  engine::Handle<ScrollListView> titleList;
  engine::Handle<engine::RectTransform> titleContent;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void GetAchieveTask();
  void SetTeamBtnState();
  void ShowWinData();

 private:
  void ChangePage(int32_t page);
  void ChangeTab(int32_t tab);
  void ShowOverview();
  void ShowAchieveTask();
  void ShowTitles();
  void MoveListsToStart();
  bool TaskReward(const std::string& code, const NotifierManager::Args& args);
  bool TitleChanged(const std::string& code, const NotifierManager::Args& args);

  std::shared_ptr<AchieveListAdpater> achieveAdpater_;
  std::shared_ptr<TitleListAdpater> titleAdpater_;
};
