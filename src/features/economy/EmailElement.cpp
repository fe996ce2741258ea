/*
 * Fills one mailbox row from a mail record and turns a tap on it into opening that mail. ShowEmail
 * may run many times on the same row, each time replacing the held copy that OnTap later reads;
 * the controls are looked up once, by whichever of OnCreate and ShowEmail comes first.
 */
#include "features/economy/EmailElement.h"

#include <cstdint>

#include "data/DataHelperTime.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/MailRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

namespace {

// Must stay equal to EmailWindow::kMailMode, which OnOpen compares with the first argument; with
// another value a tap would open the list.
constexpr int32_t kSingleMailMode = 2;

void SetShown(const engine::Handle<engine::GameObject>& mark, bool shown) { ControlSteps::SetActive(mark.Get(), shown); }

}  // namespace

void EmailElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void EmailElement::FindControls() {
  // The copy constructor passes on only the Element part, so a clone starts with found_ false and
  // binds its own controls.
  if (found_) return;
  found_ = true;
  engine::GameObject& root = GetGameObject();
  engine::ui::Button* own = root.GetComponent<engine::ui::Button>();
  button = own ? own : &root.AddComponent<engine::ui::Button>();
  txtTitle = Bind<engine::ui::Text>("offset/txtTitle");
  txtTime = Bind<engine::ui::Text>("offset/txtTime");
  imgRead = BindObject("offset/imgRead");
  imgUnread = BindObject("offset/imgUnread");
  imgReadGet = BindObject("offset/imgReadGet");
  ControlSteps::Wire(button.Get(), *this, eSEType::ui_Button01, [this] { OnTap(); });
}

void EmailElement::ShowEmail(const EmailSvrData& mail) {
  FindControls();
  emailSvrData = mail;
  ControlSteps::SetText(txtTime.Get(), DataHelper::TransDateTimeToEmailTime(mail.SendTime, true));
  ControlSteps::SetText(txtTitle.Get(), mail.Title);
  if (engine::ui::Text* title = txtTitle.Get()) {
    engine::Color color = title->GetColor();
    // kDoneAlpha is 100 / 255, about 0.39; only the alpha changes, and the time takes the title's
    // whole colour.
    color.a = MailRules::IsOpen(mail) ? 1.0f : kDoneAlpha;
    title->SetColor(color);
    if (engine::ui::Text* time = txtTime.Get()) time->SetColor(color);
  }
  const MailRules::Marks marks = MailRules::MarksOf(mail);
  SetShown(imgRead, marks.done);
  SetShown(imgUnread, marks.unread);
  SetShown(imgReadGet, marks.readWaiting);
}

void EmailElement::OnTap() {
  if (!emailSvrData) return;
  if (!emailSvrData->Read) NetAPI::ReadEmail(emailSvrData->Id);
  Windows().OpenWindow(WindowID::EmailWindow, {kSingleMailMode, *emailSvrData});
}
