/*
 * Takes the player's name and ID number, checks them locally and sends them to the account server,
 * then picks the next window by age. OnCreate binds the controls once, while OnOpen empties the
 * inputs and wires the check button at each opening. Submit refuses bad input with a tip or starts
 * the request; a good reply leads to OnVerified, which reads the age from the stored user record
 * instead of from a callback argument.
 */
#include "screens/RealNameWindow.h"

#include "app/Debuger.h"
#include "app/StringUtil.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "net/account/AccountNetAPI.h"
#include "screens/ScreenDialogs.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr float kInputAdjustDelay = 0.3f;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kServerChoiceMode = 1;

// An unbound input reads as empty text, so Submit ends in one of its empty-field refusals.
std::string TextOf(const engine::Handle<engine::ui::InputField>& input) {
  return input ? input->GetText() : std::string();
}

// Returns void so that Submit can show the tip, log and leave in a single return statement.
void Refuse(int32_t textId, const char* message) {
  ScreenDialogs::ShowTips(ScreenDialogs::Text(textId));
  Debuger::LogError(message);
}

}  // namespace

void RealNameWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  NameUnput = Bind<engine::ui::InputField>("Center/NameUnput");
  NameCodeInput = Bind<engine::ui::InputField>("Center/NameCodeInput");
  btnCheck = Bind<engine::ui::Button>("Center/btnCheck");
  btnClose = Bind<engine::ui::Button>("Center/btnClose");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] {
    ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::Text(kLeaveText), [this] {
      // Closing runs OnClose, which closes the account window as well, so that window must be
      // opened afterwards; in the other order it would be shut again.
      Windows().CloseWindow(windowID);
      Windows().OpenWindow(WindowID::AccountInfoWindow);
    });
  });
}

void RealNameWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  if (NameUnput) NameUnput->SetText("");
  if (NameCodeInput) NameCodeInput->SetText("");
  StartRoutine(RaiseInputs());
  ControlSteps::Wire(btnCheck.Get(), *this, std::nullopt, [this] { Submit(); });
}

engine::Routine RealNameWindow::RaiseInputs() {
  co_await engine::WaitForSeconds(kInputAdjustDelay);
  ControlSteps::RaiseInputLayouts({NameUnput.Get(), NameCodeInput.Get()});
}

void RealNameWindow::OnClose() {
  Window::OnClose();
  lastName.clear();
  lastCode.clear();
  Windows().CloseWindow(WindowID::AccountInfoWindow);
}

void RealNameWindow::Submit() {
  const DateTime now = TimeManager::GetSingleton()->GetServerNowTime();
  const std::string name = TextOf(NameUnput);
  const std::string id = TextOf(NameCodeInput);
  const std::size_t idLength = ControlSteps::Utf16Length(id);
  // lastTime is set only once the checks below have passed, so a refusal for bad input does not
  // start the wait. After a request at 12:00:00, a tap at 12:00:09 is refused and one at 12:00:10
  // goes through.
  if (now.SecondsSince(lastTime) < kThrottleSeconds) return Refuse(kTooFrequentText, "操作频繁，请稍后重试");
  if (id.empty()) return Refuse(kIdText, "请输入身份证号码");
  if (name.empty()) return Refuse(kNameText, "请输入姓名");
  // Both bounds are inclusive: 15 and 18 units pass, 14 and 19 are refused.
  if (idLength < kMinIdLength || idLength > kMaxIdLength) return Refuse(kIdText, "请输入身份证号码");
  if (!StringUtil::IsChineseName(name)) return Refuse(kNameText, "请输入姓名");
  lastTime = now;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  AccountNetAPI::RealNameAccount([this] { OnVerified(); }, name, id, user ? user->userId : 0,
                                 [] { ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::kUnreachableText); });
}

void RealNameWindow::OnVerified() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a user record the player counts as a minor. Age 18 is adult, 17 is not.
  const bool adult = user && user->age >= kAdultAge;
  ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::Text(adult ? kVerifiedText : kMinorText), [this, adult] {
    IWindowManager& windows = Windows();
    windows.CloseWindow(windowID);
    if (adult) {
      windows.OpenWindow(WindowID::LoginWindow, {kServerChoiceMode});
    } else {
      windows.OpenWindow(WindowID::AccountInfoWindow);
    }
  });
}
