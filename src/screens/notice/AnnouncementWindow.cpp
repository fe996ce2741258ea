/*
 * Shows either a single game notice as a text page or a list of server notices whose texts open on
 * that same page. OnOpen picks the mode from its argument and keeps it in winType, which the event
 * handlers and both ways of closing consult. Server notices are requested and listed when
 * GetServerAnnounce arrives; a row's tap comes back as OpenServerAnnounce and leads to ShowPage.
 * ShowPanel switches between page and list, so one hides the other.
 */
#include "screens/notice/AnnouncementWindow.h"

#include <algorithm>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/ServerNoticeSvrData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "screens/notice/AnnounceElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

void AnnouncementWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  if (engine::GameObject* grid = BindObject("List/Scroll View/Viewport/ListGrid")) ListGrid = &grid->GetTransform();
  btnClose = Bind<engine::ui::Button>("List/btnClose");
  noAnnounce = BindObject("List/noAnnounce");
  announcePage = BindObject("announcePage");
  btnCloseAnnounce = Bind<engine::ui::Button>("announcePage/btnCloseAnnounce");
  const std::string content = "announcePage/Scroll View/Viewport/ContentGrid";
  if (engine::GameObject* grid = BindObject(content)) ContentGrid = grid->GetRectTransform();
  Content = Bind<engine::ui::Text>(content + "/Content");
  mask_ = BindObject("img_Mask");
  listPanel_ = BindObject("List");

  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03,
                     [this] { Windows().CloseWindow(windowID); });
  ControlSteps::Wire(btnCloseAnnounce.Get(), *this, eSEType::ui_Button03, [this] { OnPageClose(); });
  ControlSteps::WireMask(mask_.Get(), [this] { OnMaskTap(); });
}

void AnnouncementWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  ShowPanel(false);
  // No rows from an earlier opening until this one's reply has come.
  ElementFactory::HideAll(listAnnounceElement);
  ControlSteps::SetActive(noAnnounce.Get(), false);
  // The observers are in place before the request below, so its reply finds them. The two announce
  // handlers check winType, because an event for one kind may arrive while the window shows the
  // other.
  Observers().Add<const NotifierManager::Args&>(AnnounceEvents::GetGameAnnounce,
                                                [this](const std::string&, const NotifierManager::Args&) {
                                                  if (winType == kGameNotices) ShowGameAnnounce();
                                                  return false;
                                                });
  Observers().Add<const NotifierManager::Args&>(AnnounceEvents::GetServerAnnounce,
                                                [this](const std::string&, const NotifierManager::Args&) {
                                                  // A tapped row raises this event right after its
                                                  // page has opened. ShowServerList refills the rows
                                                  // without switching panels, so the page stays in
                                                  // front.
                                                  if (winType == kServerNotices) ShowServerList();
                                                  return false;
                                                });
  Observers().Add<const ServerNoticeSvrData&>(AnnounceEvents::OpenServerAnnounce,
                                              [this](const std::string&, const ServerNoticeSvrData& notice) {
                                                ShowPage(notice.Content);
                                                return false;
                                              });
  winType = ControlSteps::FirstInt(args, kGameNotices);
  if (winType == kServerNotices) {
    NetAPI::GetServerNotice();
  } else if (winType == kGameNotices) {
    // Shows what the store holds now; a later GetGameAnnounce event fills the page again.
    ShowGameAnnounce();
  }
}

void AnnouncementWindow::OnClose() { Window::OnClose(); }

void AnnouncementWindow::ShowGameAnnounce() {
  const auto notices = DataManager::GetList<GameNoticeSvrData>();
  ShowPage(notices && !notices->empty() ? notices->front()->Content : std::string(kNoNoticeText));
}

void AnnouncementWindow::ShowServerList() {
  // Rows are pooled and taken by index, so all are hidden first. After five notices, a list of
  // three reuses rows 0 to 2 and leaves 3 and 4 hidden.
  ElementFactory::HideAll(listAnnounceElement);
  auto notices = DataManager::GetList<ServerNoticeSvrData>();
  if (notices && notices->size() > 1) {
    // Newest first; notices with the same CreateTime keep the order in which the store gave them.
    std::stable_sort(notices->begin(), notices->end(), [](const ServerNoticeSvrData* a, const ServerNoticeSvrData* b) {
      return a->CreateTime > b->CreateTime;
    });
  }
  const std::size_t count = notices ? notices->size() : 0;
  for (std::size_t i = 0; i < count && ListGrid; ++i) {
    AnnounceElement* row =
        ElementFactory::TakePooled(listAnnounceElement, i, kRowTemplate, *ListGrid, "AnnouncementWindow");
    // If a row cannot be had, the rows filled so far stay and the rest of the list is left out.
    if (!row) break;
    row->GetGameObject().SetActive(true);
    row->ShowServerAnnounce(*(*notices)[i]);
  }
  // Goes by the number of notices, not of rows made, so the empty mark means there are none in the
  // store.
  ControlSteps::SetActive(noAnnounce.Get(), count == 0);
}

void AnnouncementWindow::ShowPage(const std::string& text) {
  ControlSteps::SetText(Content.Get(),
                        ServerBounds::FirstCharacters(text, ServerBounds::kBodyText, "公告正文字符", "AnnouncementWindow"));
  ShowPanel(true);
  // The page is shown first, so the text can be laid out before ResizePage measures it.
  StartRoutine(ResizePage());
}

void AnnouncementWindow::ShowPanel(bool page) {
  // The page lies over the list; the list goes while it does, so nothing
  // under the page takes a tap.
  ControlSteps::SetActive(announcePage.Get(), page);
  ControlSteps::SetActive(listPanel_.Get(), !page);
}

// The handles are read after the wait, as the controls may be gone by then. Only the height
// changes: a preferred height of 400 gives 415, and the width stays.
engine::Routine AnnouncementWindow::ResizePage() {
  co_await engine::WaitForSeconds(kResizeDelay);
  engine::RectTransform* grid = ContentGrid.Get();
  const engine::ui::Text* text = Content.Get();
  if (!grid || !text) co_return;
  grid->SetSizeDelta({grid->SizeDelta().x, text->PreferredHeight() + kContentPadding});
}

// In the game notice mode the page is the whole content, so closing it closes the window. For
// server notices the list returns and is refilled from the store.
void AnnouncementWindow::OnPageClose() {
  if (winType != kServerNotices) {
    Windows().CloseWindow(windowID);
    return;
  }
  ShowPanel(false);
  ShowServerList();
}

// From an open server notice, the first tap goes back to the list and a second closes the window.
// In the game notice mode one tap closes it.
void AnnouncementWindow::OnMaskTap() {
  const engine::GameObject* page = announcePage.Get();
  if (winType == kServerNotices && page && page->ActiveSelf()) {
    OnPageClose();
    return;
  }
  Windows().CloseWindow(windowID);
}
