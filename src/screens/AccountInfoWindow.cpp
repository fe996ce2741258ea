/*
 * Drives a login page and a registration page inside one window, showing one at a time. Both pages
 * copy their fields into accountStr and passwordStr, reset the store and send; the reply callbacks
 * read those two members, not the fields, so the pair must stay unchanged until the request ends.
 * A successful registration goes on into SendLogin, and a successful login ends in AgeGate.
 * InitSaveAccount rebuilds the login page and runs again on opening, on going back and after a
 * deletion, so its steps have to be repeatable.
 */
#include "screens/AccountInfoWindow.h"

#include <vector>

#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "engine/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountNetAPI.h"
#include "screens/ScreenDialogs.h"
#include "ui/widgets/KVSDropdown.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr float kInputAdjustDelay = 0.3f;
constexpr int32_t kServerChoiceMode = 1;

std::string TextOf(const engine::Handle<engine::ui::InputField>& input) {
  return input ? input->GetText() : std::string();
}

void SetInput(const engine::Handle<engine::ui::InputField>& input, std::string text) {
  if (input) input->SetText(std::move(text));
}

}  // namespace

void AccountInfoWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  Login = BindObject("Center/Login");
  AccountInput1 = Bind<engine::ui::InputField>("Center/Login/AccountInput1");
  PasswordInput1 = Bind<engine::ui::InputField>("Center/Login/PasswordInput1");
  dropdown1 = Bind<KVSDropdown>("Center/Login/dropdown1");
  BtnLogin1 = Bind<engine::ui::Button>("Center/Login/BtnLogin1");
  BtnResig = Bind<engine::ui::Button>("Center/Login/BtnResig");
  BtnClose = Bind<engine::ui::Button>("Center/Login/BtnClose");
  Resig = BindObject("Center/Resig");
  AccountInput3 = Bind<engine::ui::InputField>("Center/Resig/AccountInput3");
  PasswordInput2 = Bind<engine::ui::InputField>("Center/Resig/PasswordInput2");
  passwordConfirm = Bind<engine::ui::InputField>("Center/Resig/passwordConfirm");
  BtnSureResig = Bind<engine::ui::Button>("Center/Resig/BtnSureResig");
  BtnBack = Bind<engine::ui::Button>("Center/Resig/BtnBack");
  if (KVSDropdown* dropdown = dropdown1.Get()) {
    dropdown->openWin = windowID;
    dropdown->BtnDelCall = [this](int32_t index) { DeleteSavedAccount(index); };
  }
}

void AccountInfoWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  InitSaveAccount();
  StartRoutine(RaiseLoginInputs());
}

engine::Routine AccountInfoWindow::RaiseLoginInputs() {
  co_await engine::WaitForSeconds(kInputAdjustDelay);
  // The fields are looked up after the wait, so no raw pointer is held while the routine is
  // suspended.
  ControlSteps::RaiseInputLayouts({AccountInput1.Get(), PasswordInput1.Get()});
}

void AccountInfoWindow::InitSaveAccount() {
  ControlSteps::SetActive(Login.Get(), true);
  ControlSteps::SetActive(Resig.Get(), false);
  const std::string account = GlobalData::GetAccount();
  SetInput(AccountInput1, account);
  // With no remembered account the password lookup is skipped and the field is blanked.
  SetInput(PasswordInput1, account.empty() ? std::string() : GlobalData::GetPassword(account));
  if (KVSDropdown* dropdown = dropdown1.Get()) {
    dropdown->GetGameObject().SetActive(true);
    dropdown->ShowContent = AccountInput1;
    dropdown->ShowContent1 = PasswordInput1;
    // This method runs many times on the same drop-down; without the removal each run would add
    // one more listener.
    dropdown->OnValueChanged().RemoveAllListeners();
    const std::vector<std::string> names = GlobalData::GetAccountArr().value_or(std::vector<std::string>{});
    if (!names.empty()) {
      dropdown->ClearOptions();
      dropdown->AddOptions(names);
      if (engine::RectTransform* list = dropdown->Template()) {
        // One row's height per saved name: three names give 3 * 70 = 210.
        list->SetSizeDelta({kListWidth, kRowHeight * static_cast<float>(names.size())});
      }
      // Falls back to the last name when the field matches none. The loop does not stop at a
      // match, so among equal names the last one is selected.
      int selected = static_cast<int>(names.size()) - 1;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == TextOf(AccountInput1)) selected = static_cast<int>(i);
      }
      // Selecting without notifying, and before the listener is added, leaves the fields as filled
      // above even when the fallback row was chosen.
      dropdown->SetValueWithoutNotify(selected);
      dropdown->RefreshShownValue();
      dropdown->OnValueChanged().AddListener(
          [this](int index) {
            const KVSDropdown* list = dropdown1.Get();
            // The options are read when the choice is made, so the index is checked against the
            // list as it is then, not as it was when the listener was added.
            if (!list || index < 0 || index >= static_cast<int>(list->Options().size())) return;
            const std::string& name = list->Options()[static_cast<std::size_t>(index)].text;
            SetInput(AccountInput1, name);
            SetInput(PasswordInput1, GlobalData::GetPassword(name));
          },
          engine::Handle<engine::Object>(*this));
    } else if (engine::Transform* click = dropdown->GetTransform().Find("Click")) {
      click->GetGameObject().SetActive(false);
    }
  }
  if (BtnClose) BtnClose->GetGameObject().SetActive(false);
  ControlSteps::Wire(BtnLogin1.Get(), *this, eSEType::ui_Button01, [this] { OnLoginTap(); });
  ControlSteps::Wire(BtnResig.Get(), *this, eSEType::ui_Button01, [this] { ShowRegistration(); });
}

// Removes one saved account by its row and rebuilds the page. An index outside the list deletes
// nothing, but the rebuild still runs.
void AccountInfoWindow::DeleteSavedAccount(int32_t index) {
  std::vector<std::string> names = GlobalData::GetAccountArr().value_or(std::vector<std::string>{});
  if (index >= 0 && static_cast<std::size_t>(index) < names.size()) {
    // Deleting the name also deletes its saved password, so no password
    // outlives the account's place in the list.
    GlobalData::DeleteAccount(names[static_cast<std::size_t>(index)]);
    // The local copy follows the deletion so that its size can set the list height below without
    // fetching the names again.
    names.erase(names.begin() + index);
  }
  InitSaveAccount();
  KVSDropdown* dropdown = dropdown1.Get();
  // InitSaveAccount sizes the template; the list already open is a separate object and needs its
  // own resize. Deleting one of three rows takes it from 210 to 140.
  engine::GameObject* open = dropdown ? dropdown->List() : nullptr;
  if (engine::RectTransform* list = open ? open->GetRectTransform() : nullptr) {
    list->SetSizeDelta({kListWidth, kRowHeight * static_cast<float>(names.size())});
  }
}

bool AccountInfoWindow::RequestOut() { return AccountHttp::FrontRequest() != nullptr; }

void AccountInfoWindow::OnLoginTap() {
  if (RequestOut()) return;
  if (TextOf(AccountInput1).empty()) return ScreenDialogs::ShowTips(ScreenDialogs::Text(kAccountEmptyText));
  if (TextOf(PasswordInput1).empty()) return ScreenDialogs::ShowTips(ScreenDialogs::Text(kPasswordEmptyText));
  AutoLoginAccount();
}

void AccountInfoWindow::AutoLoginAccount() {
  // Repeats OnLoginTap's checks because this method is public and can be entered without a tap;
  // here a failed check just returns.
  if (RequestOut() || TextOf(AccountInput1).empty() || TextOf(PasswordInput1).empty()) return;
  // Copied before sending, so that edits made while the request runs cannot change which
  // credentials get saved.
  accountStr = TextOf(AccountInput1);
  passwordStr = TextOf(PasswordInput1);
  // Resetting before the send means the reset cannot wipe anything the reply stores.
  DataManager::ResetStore();
  SendLogin(true);
}

// The login page passes true. Registration passes false, since its own callback has already saved
// the same pair.
void AccountInfoWindow::SendLogin(bool saveAccount) {
  AccountNetAPI::LoginAccount(
      [this, saveAccount] {
        if (saveAccount) {
          GlobalData::SetAccount(accountStr);
          GlobalData::SetPassword(accountStr, passwordStr);
        }
        // Has to follow the save above, which would otherwise store an empty password.
        passwordStr.clear();
        AgeGate();
      },
      accountStr, passwordStr,
      [this] {
        passwordStr.clear();
        ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::kUnreachableText);
      });
}

void AccountInfoWindow::ShowRegistration() {
  // The registration fields start blank on every visit, so a password typed earlier does not
  // reappear.
  SetInput(AccountInput3, "");
  SetInput(PasswordInput2, "");
  SetInput(passwordConfirm, "");
  ControlSteps::SetActive(Login.Get(), false);
  ControlSteps::SetActive(Resig.Get(), true);
  ControlSteps::Wire(BtnSureResig.Get(), *this, std::nullopt, [this] { OnRegisterTap(); });
  // Going back through InitSaveAccount swaps the pages and also refreshes the saved names.
  ControlSteps::Wire(BtnBack.Get(), *this, eSEType::ui_Button03, [this] { InitSaveAccount(); });
  // The flag is true once the inputs have been raised, not while the first visit is under way:
  // RaiseRegistrationInputs sets it as its last step, and visits after that skip the adjustment.
  if (!firstOpenRegis) StartRoutine(RaiseRegistrationInputs());
}

engine::Routine AccountInfoWindow::RaiseRegistrationInputs() {
  co_await engine::WaitForSeconds(kInputAdjustDelay);
  // A window hidden meanwhile stops this routine; the next visit tries again.
  ControlSteps::RaiseInputLayouts({AccountInput3.Get(), PasswordInput2.Get(), passwordConfirm.Get()});
  firstOpenRegis = true;
}

void AccountInfoWindow::OnRegisterTap() {
  if (RequestOut()) return;
  const std::string account = TextOf(AccountInput3);
  const std::string password = TextOf(PasswordInput2);
  const std::string confirm = TextOf(passwordConfirm);
  // An empty account or password ends the tap without a tip; the checks below each give one.
  if (account.empty() || password.empty()) return;
  int32_t refusal = 0;
  // The limit itself is refused: 5 units is too short and 6 passes. The chain stops at the first
  // failure, so the confirmation is looked at only when both lengths are fine.
  if (ControlSteps::Utf16Length(account) <= kMinLength) {
    refusal = kAccountShortText;
  } else if (ControlSteps::Utf16Length(password) <= kMinLength) {
    refusal = kPasswordShortText;
  } else if (confirm.empty()) {
    refusal = kConfirmEmptyText;
  } else if (confirm != password) {
    refusal = kConfirmDiffersText;
  }
  if (refusal != 0) return ScreenDialogs::ShowTips(ScreenDialogs::Text(refusal));
  accountStr = account;
  passwordStr = password;
  DataManager::ResetStore();
  AccountNetAPI::RegisterAccount(
      [this] {
        GlobalData::SetAccount(accountStr);
        GlobalData::SetPassword(accountStr, passwordStr);
        // passwordStr is kept here because the login that follows still sends it; SendLogin's
        // callbacks clear it.
        SendLogin(false);
      },
      accountStr, passwordStr,
      [this] {
        passwordStr.clear();
        ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::kUnreachableText);
      });
}

void AccountInfoWindow::AgeGate() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // A missing user record counts as age 0 and so takes the real-name branch, the same as an age
  // not yet known.
  const int32_t age = user ? user->age : 0;
  IWindowManager& windows = Windows();
  // Age 17 gets the refusal and 18 goes on. Only the adult branch closes this window; the other
  // two leave it open beneath what they show.
  if (age <= 0) {
    windows.OpenWindow(WindowID::RealNameWindow);
  } else if (age < 18) {
    ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::Text(kMinorText));
  } else {
    windows.CloseWindow(windowID);
    windows.OpenWindow(WindowID::LoginWindow, {kServerChoiceMode});
  }
}
