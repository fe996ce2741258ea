#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

class KVSDropdown;
namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

// The own-account step (4) of every platform and channel without an SDK
// login: a login page with the device's saved accounts in a drop-down (each
// row deletable) and a registration page. A successful login or registration
// saves the account and its password (the password only in the credential
// store) and runs the age gate: the real-name window, a refusal for minors,
// or the login window's server choice. Made once; main thread.
class AccountInfoWindow : public Window {
 public:
  static constexpr int32_t kAccountEmptyText = 10044;
  static constexpr int32_t kPasswordEmptyText = 10045;
  static constexpr int32_t kAccountShortText = 10046;
  static constexpr int32_t kPasswordShortText = 10047;
  static constexpr int32_t kConfirmDiffersText = 10048;
  static constexpr int32_t kConfirmEmptyText = 10049;
  static constexpr int32_t kMinorText = 10004;
  // Account names and passwords must be longer than this (UTF-16 units).
  static constexpr std::size_t kMinLength = 5;
  static constexpr float kRowHeight = 70;
  static constexpr float kListWidth = 360;

  engine::Handle<engine::GameObject> Login;
  engine::Handle<engine::ui::InputField> AccountInput1;
  engine::Handle<engine::ui::InputField> PasswordInput1;
  engine::Handle<KVSDropdown> dropdown1;
  engine::Handle<engine::ui::Button> BtnLogin1;
  engine::Handle<engine::ui::Button> BtnResig;
  engine::Handle<engine::ui::Button> BtnClose;
  engine::Handle<engine::GameObject> Resig;
  engine::Handle<engine::ui::InputField> AccountInput3;
  engine::Handle<engine::ui::InputField> PasswordInput2;
  engine::Handle<engine::ui::InputField> passwordConfirm;
  engine::Handle<engine::ui::Button> BtnSureResig;
  engine::Handle<engine::ui::Button> BtnBack;
  bool firstOpenRegis = false;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  // Logs in with what the login page holds, without tips or sound.
  void AutoLoginAccount();
  void InitSaveAccount();

 private:
  // While an account request is on its way, a tap on login or register does
  // nothing: the request keeps its credentials and sends no second one.
  [[nodiscard]] static bool RequestOut();
  void OnLoginTap();
  void OnRegisterTap();
  void ShowRegistration();
  void DeleteSavedAccount(int32_t index);
  // Sends the login with the pending credentials.
  void SendLogin(bool saveAccount);
  void AgeGate();
  engine::Routine RaiseLoginInputs();
  engine::Routine RaiseRegistrationInputs();

  // The credentials of the request in flight; the password is dropped as
  // soon as the request has ended.
  std::string accountStr;
  std::string passwordStr;
};
