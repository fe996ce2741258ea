/*
 * Fills one notice row and handles its tap. ShowServerAnnounce keeps a copy of the notice, and
 * OpenAnnounce works on that copy, first recording it as read and then telling the listeners. Both
 * OnCreate and ShowServerAnnounce call FindControls, so the row can be filled whichever comes
 * first.
 */
#include "screens/notice/AnnounceElement.h"

#include <memory>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

void AnnounceElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void AnnounceElement::FindControls() {
  // Binds and wires a single time, however often the row is refilled.
  if (found_) return;
  found_ = true;
  btnOpenAnnounce = Bind<engine::ui::Button>("");
  txtTitle = Bind<engine::ui::Text>("txtTitle");
  txtTime = Bind<engine::ui::Text>("txtTime");
  imgRead = BindObject("imgRead");
  imgUnread = BindObject("imgUnread");
  ControlSteps::Wire(btnOpenAnnounce.Get(), *this, eSEType::ui_Button01, [this] { OpenAnnounce(); });
}

void AnnounceElement::ShowServerAnnounce(const ServerNoticeSvrData& notice) {
  FindControls();
  curServerNotice = notice;
  ControlSteps::SetText(txtTitle.Get(), notice.Title);
  ControlSteps::SetText(txtTime.Get(), DataHelper::TransDateTimeToEmailTime(notice.CreateTime, false));
  if (engine::ui::Text* title = txtTitle.Get()) {
    // The date takes the title's whole colour, not just its alpha. Setting the alpha to 1 for
    // unread notices matters because rows are reused and may still be dimmed.
    engine::Color colour = title->GetColor();
    colour.a = notice.IsRead ? kReadAlpha : 1.0f;
    title->SetColor(colour);
    if (engine::ui::Text* time = txtTime.Get()) time->SetColor(colour);
  }
  ControlSteps::SetActive(imgRead.Get(), notice.IsRead);
  ControlSteps::SetActive(imgUnread.Get(), !notice.IsRead);
}

void AnnounceElement::OpenAnnounce() {
  if (!curServerNotice) return;
  GlobalData::SaveServerNoticeRead(curServerNotice->Id);
  curServerNotice->IsRead = true;
  const ServerNoticeSvrData opened = *curServerNotice;
  // The store must hold the read notice before GetServerAnnounce goes out, since the list is
  // rebuilt from the store.
  DataManager::AddOrUpdateSvrData(std::make_shared<ServerNoticeSvrData>(opened));
  // Copies: the second event rebuilds the list, which refills this row.
  NotifierManager::Notify<ServerNoticeSvrData>(AnnounceEvents::OpenServerAnnounce, opened);
  NotifierManager::Notify(AnnounceEvents::GetServerAnnounce);
}
