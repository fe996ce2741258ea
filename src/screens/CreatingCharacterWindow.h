#pragma once

#include <string>
#include <vector>

#include "app/ObserverToken.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

// Role creation (7): the player names the new role (typed or random), banned
// words are taken out as they are typed, and the name goes to the game
// server. On the server's confirmation the window closes and, in create
// mode, the opening animation starts. The confirmation observer stays
// registered after closing, so a late confirmation still leads on. Made
// once; main thread.
class CreatingCharacterWindow : public Window {
 public:
  static constexpr int32_t kCreateMode = 1;
  static constexpr int32_t kEmptyNameText = 10066;
  static constexpr const char* kBannedWordTip = "角色名称含有敏感字符";

  engine::Handle<engine::ui::Text> Title;
  engine::Handle<engine::ui::InputField> NameInput;
  engine::Handle<engine::ui::Button> btnSure;
  engine::Handle<engine::ui::Button> RandomBtn;
  engine::Handle<engine::ui::Button> btnClose;
  std::vector<std::string> listShieldWords;
  int32_t winType = kCreateMode;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  // A first half and a second half of the random-name table; empty without
  // the table.
  [[nodiscard]] static std::string RandomName();

 private:
  void FilterName(const std::string& text);
  void OnNameConfirmed();
  engine::Routine AdjustInput();

  // The rename confirmation's observer, which outlives a close.
  ObserverToken lateConfirmation_;
};
