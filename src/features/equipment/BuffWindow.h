#pragma once

#include <array>
#include <cstdint>

#include "data/records/BuffSvrData.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui
class PropElement;

// The buff dialog (47) the top bar opens on a buff icon: a buff the player
// got from an item (its item icon, attribute bonus and how long it still
// lasts, with a button to give it up after a question) or the running
// activity buff (its icon and name only). Opened with [1, 1, a user buff] or
// [1, 2, the activity buff]; it observes nothing and closes itself after a
// give-up, before the server's answer. Made once by the window manager and
// kept; main thread only.
class BuffWindow : public Window {
 public:
  static constexpr int32_t kBuffView = 1;
  static constexpr int32_t kUserBuff = 1;
  static constexpr int32_t kActivityBuff = 2;
  static constexpr std::size_t kLines = 4;

  int32_t winType = kBuffView;
  int32_t IdType = kUserBuff;
  BuffSvrData BuffSvr;
  engine::Handle<PropElement> PropIcon;
  engine::Handle<engine::ui::Text> propName;
  engine::Handle<engine::ui::Text> propType;
  std::array<engine::Handle<engine::ui::Text>, kLines> listTitle;
  std::array<engine::Handle<engine::ui::Text>, kLines> listVal;
  engine::Handle<engine::ui::Button> btnAbandon;
  engine::Handle<engine::ui::Toggle> autoUse;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowBuff();

 private:
  void SetLineShown(std::size_t line, bool shown);
  void ShowLine(std::size_t line, const std::string& title, const std::string& value);
  void ShowActivityBuff();
  void ShowUserBuff();
  void PrepareAutoUse(int32_t itemId);
};
