/*
 * Shows one of five pages in a single window and hides the other four. OnCreate binds before it
 * wires, and keeps two template texts, groupTitle_ and qqTextFormat_, because the Show methods
 * later write over the controls they came from. OnOpen turns its first argument into a page,
 * switches the five groups and fills the chosen page from ClientConfig, the platform and the
 * channel. Taps lead to GameSDK or WebOpener, and a failure to join the group or open a store page
 * is told with a tip.
 */
#include "screens/settings/PopupSetWindow.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/WebOpener.h"
#include "screens/GameSDK.h"
#include "screens/ScreenDialogs.h"
#include "screens/settings/SettingsRules.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/EventTriggerListener.h"
#include "ui/windows/WindowManager.h"

namespace {

// Only the length of this list is used, as the loop bound in OnOpen; the groups array there needs
// at least as many entries, in the order of ePopupSetType.
constexpr const char* kPages[] = {"About", "Comments", "QQ", "MoreGames", "Share"};
// The channel whose about page shows no contact at all.
constexpr int32_t kXiaomiChannel = 4;
// The one result of InAppToQQ that counts as success; JoinQQ answers every other value with the
// failure tip.
constexpr int32_t kInAppToQQJoined = 1;
constexpr const char* kNumberMark = "{0}";

// Puts the number in place of the first mark only: "Group {0}" with "123" gives "Group 123". A
// text without the mark comes back unchanged.
std::string Replaced(std::string text, const std::string& number) {
  const size_t at = text.find(kNumberMark);
  if (at == std::string::npos) return text;
  return text.replace(at, std::string(kNumberMark).size(), number);
}

}  // namespace

void PopupSetWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindPages();
  WirePages();
}

void PopupSetWindow::BindPages() {
  About = BindObject("About");
  Comments = BindObject("Comments");
  QQ = BindObject("QQ");
  MoreGames = BindObject("MoreGames");
  Share = BindObject("Share");
  // The template numbers its rows from 1, so contacts_[0] is bound to "About/Grid/1".
  for (size_t i = 0; i < contacts_.size(); ++i) {
    const std::string row = "About/Grid/" + std::to_string(i + 1);
    contacts_[i] = {BindObject(row), Bind<engine::ui::Text>(row + "/Title"), Bind<engine::ui::Text>(row + "/Value")};
  }
  // Read before ShowAbout can replace it with the service title.
  if (const engine::ui::Text* title = contacts_[0].title.Get()) groupTitle_ = title->GetText();
  appStore_ = BindObject("Comments/AppStore");
  tapTap_ = BindObject("Comments/TapTap");
  qqText_ = Bind<engine::ui::Text>("QQ/Desc");
  // The text with its mark is kept here because ShowQQ overwrites the control; read again at a
  // later opening, it would have no "{0}" left to fill.
  if (const engine::ui::Text* text = qqText_.Get()) qqTextFormat_ = text->GetText();
  for (size_t i = 0; i < games_.size(); ++i) {
    const std::string entry = "MoreGames/Games/" + std::to_string(i + 1);
    games_[i] = {Bind<engine::ui::Button>(entry + "/Icon"), Bind<engine::ui::Text>(entry + "/Name"),
                 Bind<engine::ui::Button>(entry + "/btnDownload")};
  }
}

void PopupSetWindow::WirePages() {
  for (const char* page : {"About", "Comments", "QQ", "MoreGames"}) {
    ControlSteps::Wire(Bind<engine::ui::Button>(std::string(page) + "/btnClose"), *this, eSEType::ui_Button03,
                       [this] { CloseSelf(); });
  }
  if (engine::GameObject* mask = BindObject("img_Mask")) {
    EventTriggerListener::Get(*mask).onClick = [this](engine::GameObject&) { CloseSelf(); };
  }
  // This window closes first, then the store's rating is asked for.
  ControlSteps::Wire(Bind<engine::ui::Button>("Comments/AppStore/btnOk"), *this, eSEType::ui_Button01, [this] {
    CloseSelf();
    GameSDK::iOSInAppScore();
  });
  ControlSteps::Wire(Bind<engine::ui::Button>("Comments/TapTap/btnOk"), *this, eSEType::ui_Button01, [] {});
  ControlSteps::Wire(Bind<engine::ui::Button>("QQ/btnOk"), *this, eSEType::ui_Button01, [this] { JoinQQ(); });
  for (size_t i = 0; i < games_.size(); ++i) {
    ControlSteps::Wire(games_[i].picture.Get(), *this, eSEType::ui_Button01, [this, i] { OpenStorePage(i); });
    ControlSteps::Wire(games_[i].download.Get(), *this, eSEType::ui_Button01, [this, i] { OpenStorePage(i); });
  }
  ControlSteps::Wire(Bind<engine::ui::Button>("Share/btnWXSession"), *this, eSEType::ui_Button01,
                     [] { GameSDK::WXSDKSession(); });
  ControlSteps::Wire(Bind<engine::ui::Button>("Share/btnWXTimeline"), *this, eSEType::ui_Button01,
                     [] { GameSDK::WXSDKTimeline(); });
  ControlSteps::Wire(Bind<engine::ui::Button>("Share/btnQQ"), *this, eSEType::ui_Button01,
                     [] { GameSDK::QQSDKDirectional(); });
  ControlSteps::Wire(Bind<engine::ui::Button>("Share/btnQzone"), *this, eSEType::ui_Button01,
                     [] { GameSDK::QQSDKToQzone(); });
}

void PopupSetWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  const int32_t page = ControlSteps::FirstInt(args, static_cast<int32_t>(ePopupSetType::Comments));
  // The range is checked before the cast, so the switch below meets only declared pages: 7 or -1
  // becomes Comments, 4 stays Share.
  popupSetType = page >= 0 && page <= static_cast<int32_t>(ePopupSetType::Share) ? static_cast<ePopupSetType>(page)
                                                                                   : ePopupSetType::Comments;
  // The order must follow ePopupSetType, since the loop compares the index with the page's value.
  const engine::Handle<engine::GameObject>* groups[] = {&About, &Comments, &QQ, &MoreGames, &Share};
  for (size_t i = 0; i < std::size(kPages); ++i) {
    ControlSteps::SetActive(groups[i]->Get(), static_cast<int32_t>(i) == static_cast<int32_t>(popupSetType));
  }
  switch (popupSetType) {
    case ePopupSetType::About: ShowAbout(); break;
    case ePopupSetType::Comments: ShowComments(); break;
    case ePopupSetType::QQ: ShowQQ(); break;
    case ePopupSetType::MoreGames: ShowMoreGames(); break;
    case ePopupSetType::Share: break;
  }
}

std::string PopupSetWindow::PlayerGroup() {
  return ClientConfig::Active().PlayerGroup(GameSDK::GetPlatform() == SettingsRules::kAndroidPlatform);
}

// Channels below 3 get all contact rows, the first with the template's title and the player group.
// From 3 on only the first row is left, with the service title and number, and channel 4 loses
// that one too.
void PopupSetWindow::ShowAbout() {
  const int32_t channel = GameSDK::ChannalId();
  const bool sdkChannel = channel >= SettingsRules::kFirstSdkChannel;
  ContactRow& first = contacts_[0];
  ControlSteps::SetText(first.title.Get(), sdkChannel ? std::string(kServiceTitle) : groupTitle_);
  ControlSteps::SetText(first.value.Get(), sdkChannel ? ClientConfig::Active().serviceQQ : PlayerGroup());
  ControlSteps::SetActive(first.row.Get(), channel != kXiaomiChannel);
  for (size_t i = 1; i < contacts_.size(); ++i) ControlSteps::SetActive(contacts_[i].row.Get(), !sdkChannel);
}

// Exactly one of the two store groups is active, whatever the platform code.
void PopupSetWindow::ShowComments() {
  const bool android = GameSDK::GetPlatform() == SettingsRules::kAndroidPlatform;
  ControlSteps::SetActive(appStore_.Get(), !android);
  ControlSteps::SetActive(tapTap_.Get(), android);
}

void PopupSetWindow::ShowQQ() { ControlSteps::SetText(qqText_.Get(), Replaced(qqTextFormat_, PlayerGroup())); }

// Stops at the shorter of the two lists, so an entry without a configured game keeps the name text
// it has.
void PopupSetWindow::ShowMoreGames() {
  const auto& configured = ClientConfig::Active().moreGames;
  for (size_t i = 0; i < games_.size() && i < configured.size(); ++i) {
    ControlSteps::SetText(games_[i].name.Get(), configured[i].name);
  }
}

// Closes in both cases; the tip is asked for before the window goes.
void PopupSetWindow::JoinQQ() {
  if (GameSDK::InAppToQQ() != kInAppToQQJoined) ScreenDialogs::ShowTips(kJoinFailedTip);
  CloseSelf();
}

void PopupSetWindow::OpenStorePage(size_t game) {
  const auto& configured = ClientConfig::Active().moreGames;
  // The index test comes first and short-circuits, so a button with no configured game never reads
  // past the list; it gives the same tip as a page that fails to open.
  if (game >= configured.size() || !platform::WebOpener::Open(configured[game].url)) {
    ScreenDialogs::ShowTips(kOpenFailedTip);
  }
}

void PopupSetWindow::CloseSelf() { WindowManager::GetSingleton()->CloseWindow(windowID); }
