#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/ClientConfig.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

enum class ePopupSetType : int32_t {
  About = 0,
  Comments = 1,
  QQ = 2,
  MoreGames = 3,
  Share = 4,
};

// The settings' small pages (window 66), one at a time by [ePopupSetType]
// (the rating page without arguments): about with the contact numbers,
// rating in the platform's store, joining the QQ group, the maker's other
// games with their store pages opened in the desktop's browser, and the four
// share buttons. The numbers and the games come from the configuration; the
// pages' texts from the template. The close buttons close it with the back
// sound, a tap on the mask without a sound (the share page's only way out).
// Made once; main thread.
class PopupSetWindow : public Window {
 public:
  static constexpr const char* kServiceTitle = "客服Q：";
  static constexpr const char* kJoinFailedTip = "加入QQ群失败";
  static constexpr const char* kOpenFailedTip = "无法打开网页";

  engine::Handle<engine::GameObject> About;
  engine::Handle<engine::GameObject> Comments;
  engine::Handle<engine::GameObject> QQ;
  engine::Handle<engine::GameObject> MoreGames;
  engine::Handle<engine::GameObject> Share;
  ePopupSetType popupSetType = ePopupSetType::Comments;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

 private:
  struct ContactRow {
    engine::Handle<engine::GameObject> row;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> value;
  };
  struct GameEntry {
    engine::Handle<engine::ui::Button> picture;
    engine::Handle<engine::ui::Text> name;
    engine::Handle<engine::ui::Button> download;
  };

  void BindPages();
  void WirePages();
  void ShowAbout();
  void ShowComments();
  void ShowQQ();
  void ShowMoreGames();
  void JoinQQ();
  void OpenStorePage(size_t game);
  void CloseSelf();
  // The player group of the platform.
  [[nodiscard]] static std::string PlayerGroup();

  std::array<ContactRow, 3> contacts_;
  std::string groupTitle_;
  engine::Handle<engine::GameObject> appStore_;
  engine::Handle<engine::GameObject> tapTap_;
  engine::Handle<engine::ui::Text> qqText_;
  std::string qqTextFormat_;
  std::array<GameEntry, ClientConfig::kOtherGames> games_;
};
