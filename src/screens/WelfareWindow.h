#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

// The gift-code window (36): the player types a code and sends it to the
// game server as typed. The window shows no result of its own: the reply
// opens the got-items popup (or the server's text code) and raises
// "UseCDK", on which the page empties its input for the next code. Page 1,
// the gift-code page, is the only one; any other page number shows none.
// Made once by the window manager; main thread.
class WelfareWindow : public Window {
 public:
  static constexpr int32_t kGiftCodePage = 1;
  static constexpr int32_t kEmptyCodeText = 10116;

  int32_t winType = kGiftCodePage;
  engine::Handle<engine::GameObject> CodeGift;
  engine::Handle<engine::ui::InputField> inputCode;
  engine::Handle<engine::ui::Button> btnOk;
  engine::Handle<engine::ui::Button> btnCancel;

  void OnCreate(const WindowArgs& args) override;
  // Observes "UseCDK" until the window closes.
  void OnOpen(const WindowArgs& args) override;

  // The gift-code reply arrived: the page starts over.
  bool UseCDK(const std::string& code, const NotifierManager::Args& args);

 private:
  void ResetCodeGift();
  void SendCode();
};
