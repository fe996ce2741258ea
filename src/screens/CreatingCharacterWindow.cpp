/*
 * Takes a typed or drawn name, strips banned words from it and sends it to the server. Sending
 * changes nothing in the window; the UserNameSuccess notification does, through OnNameConfirmed.
 * OnOpen loads the banned words and the mode, which the filter, the close button and the
 * confirmation all read later.
 */
#include "screens/CreatingCharacterWindow.h"

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/tables/RandomnameCsvData.h"
#include "data/tables/ShieldCsvData.h"
#include "engine/Random.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "screens/ScreenDialogs.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr float kInputAdjustDelay = 0.3f;

// The search resumes where the word was cut, so text joined across the cut before that point is
// not seen: removing "ab" from "aabb" leaves "ab". The word must not be empty, or the loop would
// never end.
std::string RemoveAll(std::string text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
  return text;
}

}  // namespace

void CreatingCharacterWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  Title = Bind<engine::ui::Text>("Center/Title");
  NameInput = Bind<engine::ui::InputField>("Center/NameInput");
  btnSure = Bind<engine::ui::Button>("Center/btnSure");
  RandomBtn = Bind<engine::ui::Button>("Center/RandomBtn");
  btnClose = Bind<engine::ui::Button>("Center/btnClose");
  if (engine::ui::InputField* input = NameInput.Get()) {
    input->SetTextWithoutNotify("");
    input->OnValueChanged().AddListener([this](const std::string& text) { FilterName(text); },
                                        engine::Handle<engine::Object>(*this));
  }
  ControlSteps::Wire(btnSure.Get(), *this, eSEType::ui_Button01, [this] {
    const std::string name = NameInput ? NameInput->GetText() : std::string();
    if (name.empty()) return ScreenDialogs::ShowTips(ScreenDialogs::Text(kEmptyNameText));
    NetAPI::RoleName(name);
  });
  ControlSteps::Wire(RandomBtn.Get(), *this, eSEType::ui_Button01, [this] {
    // SetText raises the change handler, so a drawn name passes through FilterName just as a typed
    // one does.
    if (NameInput) NameInput->SetText(RandomName());
  });
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button01, [this] {
    IWindowManager& windows = Windows();
    // Leaving role creation opens the login and account windows again; in any other mode the
    // window simply closes.
    if (winType == kCreateMode) {
      windows.OpenWindow(WindowID::LoginWindow);
      windows.OpenWindow(WindowID::AccountInfoWindow);
    }
    windows.CloseWindow(windowID);
  });
}

void CreatingCharacterWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // Not among the window's observers, which end at close: a confirmation
  // that arrives after the player closed the window still starts the game.
  NotifierManager::Reg<const NotifierManager::Args&>(UserInfoEvents::UserNameSuccess, lateConfirmation_,
                                                     [this](const std::string&, const NotifierManager::Args&) {
                                                       OnNameConfirmed();
                                                       return false;
                                                     });
  // The list outlives a close, so without clearing it each reopening would append the words again.
  // With no table it stays empty and nothing is filtered.
  listShieldWords.clear();
  if (const auto rows = DataManager::GetList<ShieldCsvData>()) {
    for (const ShieldCsvData* row : *rows) listShieldWords.push_back(row->Content);
  }
  winType = ControlSteps::FirstInt(args, kCreateMode);
  StartRoutine(AdjustInput());
  ControlSteps::SetText(Title.Get(), winType == kCreateMode ? "创建角色" : "修改昵称");
}

engine::Routine CreatingCharacterWindow::AdjustInput() {
  co_await engine::WaitForSeconds(kInputAdjustDelay);
  engine::ui::InputField* input = NameInput.Get();
  if (!input) co_return;
  engine::Transform& root = input->GetTransform();
  ControlSteps::RaiseInputLayouts({input});
  // Without children the index below would be -1. The child is fetched after the raise, so it is
  // the last one as the raise left it.
  if (root.ChildCount() == 0) co_return;
  engine::Transform& layout = *root.GetChild(root.ChildCount() - 1);
  layout.SetLocalPosition({0, 8, 0});
  layout.SetLocalScale({1, 0.85f, 1});
}

void CreatingCharacterWindow::FilterName(const std::string& text) {
  for (const std::string& word : listShieldWords) {
    if (word.empty() || text.find(word) == std::string::npos) continue;
    ScreenDialogs::ShowTips(kBannedWordTip);
    // Setting the text raises this handler again, which takes out the next word.
    if (NameInput) NameInput->SetText(RemoveAll(text, word));
    // The text is out of date once the field has been set, so going on would write back words
    // already removed. The repeated handler also catches a word formed by a cut: "aabb" becomes
    // "ab", then empty.
    return;
  }
}

std::string CreatingCharacterWindow::RandomName() {
  const auto rows = DataManager::GetList<RandomnameCsvData>();
  if (!rows) return {};
  int32_t firsts = 0;
  int32_t seconds = 0;
  // The halves are counted separately since the columns can differ in length. Each count then
  // bounds a row number, so a column must be filled from the top without gaps: three first and two
  // second names give Range(0, 3) and Range(0, 2).
  for (const RandomnameCsvData* row : *rows) {
    if (!row->firstName.empty()) ++firsts;
    if (!row->secondName.empty()) ++seconds;
  }
  const int32_t a = firsts > 0 ? engine::Random::Range(0, firsts) : 0;
  const int32_t b = seconds > 0 ? engine::Random::Range(0, seconds) : 0;
  // Gives null for a row outside the table, including row 0 of an empty one, and that half of the
  // name is then left empty.
  const auto at = [&rows](int32_t index) -> const RandomnameCsvData* {
    return static_cast<std::size_t>(index) < rows->size() ? (*rows)[static_cast<std::size_t>(index)] : nullptr;
  };
  const RandomnameCsvData* first = at(a);
  const RandomnameCsvData* second = at(b);
  return (first ? first->firstName : std::string()) + (second ? second->secondName : std::string());
}

void CreatingCharacterWindow::OnNameConfirmed() {
  IWindowManager& windows = Windows();
  windows.CloseWindow(windowID);
  // winType keeps its value after a close, so a late confirmation still follows the mode of the
  // last opening.
  if (winType == kCreateMode) windows.OpenWindow(WindowID::OpenWindow);
}
