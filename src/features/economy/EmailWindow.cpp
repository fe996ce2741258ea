/*
 * Runs the mailbox window in two states: winType selects the list or a single mail, and
 * ShowWinData shows the matching part and redraws it. Data reaches the screen through the store:
 * buttons send NetAPI requests, the replies change the stored records, and the events observed
 * since OnOpen make the window copy those records again. The list's rows read listEmailData by
 * index and the single mail is drawn from emailSvrData, so the copy in use must be refreshed
 * before a redraw.
 */
#include "features/economy/EmailWindow.h"

#include <algorithm>
#include <any>
#include <optional>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/PetSvrData.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/EmailElement.h"
#include "features/economy/MailRules.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/RowAdapter.h"
#include "ui/lists/ScrollListView.h"
#include "ui/lists/ShownCells.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr float kFitWait = 0.1f;

// No pet table counts as no pets, so the refusal checks get 0 rather than a missing value.
std::size_t PetsHeld() {
  const auto pets = DataManager::GetList<PetSvrData>();
  return pets ? pets->size() : 0;
}

}  // namespace

void EmailWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Email/Panel/btn_Close");
  listPart = BindObject("Email/List");
  btnDelAll = Bind<engine::ui::Button>("Email/List/grid_Btns/btn_Del");
  btnGetAll = Bind<engine::ui::Button>("Email/List/grid_Btns/btn_Get");
  txtNum = Bind<engine::ui::Text>("Email/List/txt_Num");
  emailList = Bind<ScrollListView>("Email/List/scroll_EmailElement");
  contentPart = BindObject("Email/Content");
  txtTitle = Bind<engine::ui::Text>("Email/Content/MailTitle/txt_Title/txt_Value");
  txtTime = Bind<engine::ui::Text>("Email/Content/MailTitle/txt_Time/txt_Value");
  readonlyPart = BindObject("Email/Content/Readonly");
  readonlyText = Bind<engine::ui::Text>("Email/Content/Readonly/Word/Scroll/Grid/Text");
  readonlyDel = Bind<engine::ui::Button>("Email/Content/Readonly/grid_Btns/btn_Del");
  attachmentPart = BindObject("Email/Content/Attachment");
  attachmentText = Bind<engine::ui::Text>("Email/Content/Attachment/Word/Scroll/Grid/Text");
  iconStrip = Bind<engine::RectTransform>("Email/Content/Attachment/Reward/PropList/Scroll/Grid");
  attachmentDel = Bind<engine::ui::Button>("Email/Content/Attachment/grid_Btns/btn_Del");
  btnRec = Bind<engine::ui::Button>("Email/Content/Attachment/grid_Btns/btn_Rec");
  txtNone = BindObject("Email/txt_None");
  // Both bodies are given the same text later, so the size fitters of both are collected here; a
  // body without a fitter is left out.
  for (engine::ui::Text* body : {readonlyText.Get(), attachmentText.Get()}) {
    if (!body) continue;
    if (auto* fitter = body->GetGameObject().GetComponent<engine::ui::ContentSizeFitter>()) bodyFitters_.emplace_back(fitter);
  }

  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { OnBack(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { OnBack(); });
}

void EmailWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // The observers are added before NetAPI::GetEmail below, so the reply's event finds the window
  // listening.
  for (const char* code : {GameEmailEvents::GetEmailList, GameEmailEvents::NewEmail, GameEmailEvents::DeleteEmail,
                           GameEmailEvents::GetEmailRewardAll}) {
    Observers().Add(code, this, &EmailWindow::ShowListAgain);
  }
  Observers().Add(GameEmailEvents::DeleteEmailAll, this, &EmailWindow::DeleteEmailAll);
  Observers().Add(GameEmailEvents::GetEmailReward, this, &EmailWindow::GetEmailReward);
  Observers().Add(GameEmailEvents::ReadEmail, this, &EmailWindow::ReadEmail);
  const int32_t mode = ControlSteps::FirstInt(args, kListMode);
  const std::optional<EmailSvrData> mail = ControlSteps::ArgumentAt<EmailSvrData>(args, 1);
  // Mail mode needs the mail as second argument; mode 2 without one falls through to the list.
  if (mode == kMailMode && mail) {
    winType = kMailMode;
    emailSvrData = *mail;
    ShowWinData();
    return;
  }
  // The list is drawn when the whole mailbox has come back.
  winType = kListMode;
  NetAPI::GetEmail();
}

void EmailWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

// Goes to list mode even when a single mail is open, so deleting the open mail leads back to the
// list, and so does the arrival of a new one.
bool EmailWindow::ShowListAgain(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  winType = kListMode;
  ShowWinData();
  return false;
}

bool EmailWindow::DeleteEmailAll(const std::string& code, const NotifierManager::Args& args) {
  ControlSteps::PlaySE(eSEType::ui_DeleteMail);
  return ShowListAgain(code, args);
}

// The mail listener updates the stored flags before it raises this event, so the fresh copy shows
// the mail as it is after the reward. A mail no longer stored has nothing to show, and the window
// goes to the list.
bool EmailWindow::GetEmailReward(const std::string& /*code*/, int64_t mailId) {
  if (const EmailSvrData* stored = DataManager::Get<EmailSvrData>(RecordKey::Long(mailId))) {
    emailSvrData = *stored;
  } else {
    winType = kListMode;
  }
  ShowWinData();
  return false;
}

// Patches one mail in place, without the rebuild that ShowListAgain does. The size and order of
// listEmailData stay as they are, so the indices used by the row adapter remain valid.
bool EmailWindow::ReadEmail(const std::string& /*code*/, int64_t mailId) {
  const EmailSvrData* stored = DataManager::Get<EmailSvrData>(RecordKey::Long(mailId));
  if (!stored) return false;
  // The listed copy too, so that the mail's row shows the same when it
  // comes on screen later.
  const auto listed = std::find_if(listEmailData.begin(), listEmailData.end(),
                                   [mailId](const EmailSvrData& mail) { return mail.Id == mailId; });
  if (listed != listEmailData.end()) *listed = *stored;
  for (EmailElement* row : ShownRows()) {
    if (!row->emailSvrData || row->emailSvrData->Id != mailId) continue;
    row->ShowEmail(*stored);
    break;
  }
  return false;
}

std::vector<EmailElement*> EmailWindow::ShownRows() const { return ShownCells<EmailElement>(emailList.Get()); }

void EmailWindow::ShowWinData() {
  ControlSteps::SetActive(listPart.Get(), winType == kListMode);
  ControlSteps::SetActive(contentPart.Get(), winType == kMailMode);
  if (winType == kListMode) {
    ShowList();
  } else {
    ShowSingleDetail();
  }
}

void EmailWindow::ShowList() {
  const auto stored = DataManager::GetList<EmailSvrData>();
  // Both buttons get an empty action and the count goes to zero first, so the early return for a
  // missing table leaves no handler from an earlier draw.
  ControlSteps::Wire(btnDelAll.Get(), *this, std::nullopt, {});
  ControlSteps::Wire(btnGetAll.Get(), *this, std::nullopt, {});
  ControlSteps::SetText(txtNum.Get(), MailRules::CountText(0));
  listEmailData.clear();
  // No table at all is the empty mailbox of the last panel; an emptied
  // table is a list with no rows.
  ControlSteps::SetActive(txtNone.Get(), !stored);
  if (stored) {
    for (const EmailSvrData* mail : *stored) listEmailData.push_back(*mail);
    MailRules::SortNewestFirst(listEmailData);
  }
  if (ScrollListView* list = emailList.Get()) {
    // The callback reads listEmailData when a row is drawn, not now, so the vector must not shrink
    // without a new adapter being bound: one built for 5 mails may still ask for index 4 later.
    list->BindAdapter(std::make_shared<RowAdapter<EmailElement>>(
        static_cast<int>(listEmailData.size()), kRowSize, kRowTemplate, "EmailWindow",
        [this](EmailElement& row, int index) { row.ShowEmail(listEmailData[static_cast<std::size_t>(index)]); }));
  }
  if (!stored) return;
  ControlSteps::Wire(btnDelAll.Get(), *this, eSEType::ui_Button01, [this] { OnDeleteAll(); });
  ControlSteps::Wire(btnGetAll.Get(), *this, eSEType::ui_Button01, [this] { OnReceiveAll(); });
  ControlSteps::SetText(txtNum.Get(), MailRules::CountText(listEmailData.size()));
}

void EmailWindow::ShowSingleDetail() {
  // Icons of the previous mail are hidden before anything else, as the pool in listReward is
  // reused and the new mail may need fewer of them.
  ElementFactory::HideAll(listReward);
  if (!emailSvrData) return;
  const EmailSvrData& mail = *emailSvrData;
  // The fitters are off while the text changes and come back on in FitBodiesLater, 0.1 seconds
  // after this draw.
  SetBodyFitting(false);
  const std::string body = ServerBounds::FirstCharacters(mail.Content, ServerBounds::kBodyText, "邮件正文字符", "EmailWindow");
  ControlSteps::SetText(readonlyText.Get(), body);
  ControlSteps::SetText(attachmentText.Get(), body);
  ControlSteps::SetText(txtTitle.Get(), mail.Title);
  ControlSteps::SetText(txtTime.Get(), DataHelper::TransDateTimeToEmailTime(mail.SendTime, true));
  const bool attachments = MailRules::HasAttachments(mail);
  ControlSteps::SetActive(readonlyPart.Get(), !attachments);
  ControlSteps::SetActive(attachmentPart.Get(), attachments);
  if (btnRec) ControlSteps::SetActive(&btnRec->GetGameObject(), MailRules::IsWaiting(mail));
  if (engine::RectTransform* strip = iconStrip.Get()) {
    strip->SetSizeDelta({MailRules::kStripStartWidth, strip->SizeDelta().y});
    std::size_t drawn = 0;
    for (const std::vector<int32_t>& row : mail.dicReward.value_or(std::vector<std::vector<int32_t>>{})) {
      // drawn counts only the rows that became icons, so a row without one leaves no gap: of three
      // rows with the middle one skipped, the icons take pool places 0 and 1, and the strip ends 2
      // * kStripWidthPerIcon wide.
      const std::optional<MailRules::Icon> icon = MailRules::IconOf(row);
      if (!icon) continue;
      PropElement* cell = ElementFactory::TakePooled(listReward, drawn, kIconTemplate, *strip, "EmailWindow");
      if (!cell) break;
      cell->GetGameObject().SetActive(true);
      cell->ShowGetDrop(icon->id, icon->numLv, 1, {.showinfo = icon->tap, .hadGet = mail.Received});
      ++drawn;
    }
    strip->SetSizeDelta({MailRules::kStripWidthPerIcon * static_cast<float>(drawn), strip->SizeDelta().y});
  }
  for (engine::ui::Button* del : {readonlyDel.Get(), attachmentDel.Get()}) {
    ControlSteps::Wire(del, *this, eSEType::ui_Button01, [this] { OnDelete(); });
  }
  ControlSteps::Wire(btnRec.Get(), *this, eSEType::ui_Button01, [this] { OnReceive(); });
  StartRoutine(FitBodiesLater());
}

void EmailWindow::SetBodyFitting(bool on) {
  for (const auto& fitter : bodyFitters_) {
    if (engine::ui::ContentSizeFitter* shown = fitter.Get()) shown->SetEnabled(on);
  }
}

// The bodies take the height of their new text once it has been laid out.
engine::Routine EmailWindow::FitBodiesLater() {
  co_await engine::WaitForSeconds(kFitWait);
  SetBodyFitting(true);
}

// From a single mail, back leads to the list, even when the window was opened straight on that
// mail; only from the list does it close the window. The list is redrawn from the store without
// asking the server.
void EmailWindow::OnBack() {
  if (winType == kListMode) {
    Close();
    return;
  }
  winType = kListMode;
  ShowWinData();
}

void EmailWindow::OnDelete() {
  if (!emailSvrData) return;
  // The id is copied into the callback because emailSvrData may hold another mail by the time the
  // player confirms.
  const int64_t id = emailSvrData->Id;
  Windows().OpenTwoBtnPopup(Localization::GetText(MailRules::kConfirmDeleteText, ""),
                            [id] { NetAPI::DeleteSingleEmail(id); });
}

void EmailWindow::OnReceive() {
  if (!emailSvrData) return;
  // Only the full-pets refusal stops the request here; any other result sends it, and the window
  // changes when the reply's event arrives.
  if (MailRules::ReceiveRefusal(*emailSvrData, PetsHeld()) == MailRules::Refusal::PetsFull) {
    Windows().ShowTips(MailRules::kPetsFullText);
    return;
  }
  NetAPI::ReceiveEmail(emailSvrData->Id);
}

void EmailWindow::OnDeleteAll() {
  // The shown copies decide whether to ask first. The request itself names no mails; the ids in
  // the server's reply tell which ones leave the store.
  if (!MailRules::DeleteAllAsks(listEmailData)) {
    NetAPI::DeleteEmails();
    return;
  }
  Windows().OpenTwoBtnPopup(Localization::GetText(MailRules::kConfirmDeleteAllText, ""), [] { NetAPI::DeleteEmails(); });
}

void EmailWindow::OnReceiveAll() {
  switch (MailRules::ReceiveAllRefusal(listEmailData, PetsHeld())) {
    case MailRules::Refusal::NothingWaiting:
      Windows().ShowTips(MailRules::kNothingToReceiveText);
      return;
    case MailRules::Refusal::PetsFull:
      Windows().ShowTips(MailRules::kPetsFullText);
      return;
    case MailRules::Refusal::None:
      NetAPI::GetAllEmail();
      return;
  }
}
