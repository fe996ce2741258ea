#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "data/records/EmailSvrData.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class ContentSizeFitter;
class Text;
}  // namespace engine::ui
class EmailElement;
class PropElement;
class ScrollListView;

// The mailbox (window 19) in two modes: the list of every mail, newest
// first, with the count out of 200 and delete-all and receive-all; and one
// mail with its title, time, body, attachment icons, delete and receive. The
// list is drawn from the store when the mail listener's events arrive, in a
// virtualised list that makes rows only for the mails on screen; opening the
// list asks the server for the whole mailbox again. Made once by the window
// manager and kept; opened by the main screen (list) and by a list row (one
// mail). Main thread only.
class EmailWindow : public Window {
 public:
  static constexpr int32_t kListMode = 1;
  static constexpr int32_t kMailMode = 2;
  static constexpr const char* kRowTemplate = "UI/Element/c_EmailElement";
  static constexpr const char* kIconTemplate = "UI/Element/c_PropElement";
  // The row template's size.
  static constexpr engine::Vector2 kRowSize{600, 110};

  int32_t winType = kListMode;
  // The mail of the single-mail mode, as last drawn.
  std::optional<EmailSvrData> emailSvrData;
  // Copies: the store replaces a record when its flags change.
  std::vector<EmailSvrData> listEmailData;
  std::vector<engine::Handle<PropElement>> listReward;

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::GameObject> listPart;
  engine::Handle<engine::ui::Button> btnDelAll;
  engine::Handle<engine::ui::Button> btnGetAll;
  engine::Handle<engine::ui::Text> txtNum;
  // The rows' list; its content is the row parent.
  engine::Handle<ScrollListView> emailList;
  engine::Handle<engine::GameObject> contentPart;
  engine::Handle<engine::ui::Text> txtTitle;
  engine::Handle<engine::ui::Text> txtTime;
  engine::Handle<engine::GameObject> readonlyPart;
  engine::Handle<engine::ui::Text> readonlyText;
  engine::Handle<engine::ui::Button> readonlyDel;
  engine::Handle<engine::GameObject> attachmentPart;
  engine::Handle<engine::ui::Text> attachmentText;
  engine::Handle<engine::RectTransform> iconStrip;
  engine::Handle<engine::ui::Button> attachmentDel;
  engine::Handle<engine::ui::Button> btnRec;
  engine::Handle<engine::GameObject> txtNone;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  bool ShowListAgain(const std::string& code, const NotifierManager::Args& args);
  bool DeleteEmailAll(const std::string& code, const NotifierManager::Args& args);
  bool GetEmailReward(const std::string& code, int64_t mailId);
  bool ReadEmail(const std::string& code, int64_t mailId);

  // The rows on screen, in list order.
  [[nodiscard]] std::vector<EmailElement*> ShownRows() const;

 private:
  void ShowList();
  void ShowSingleDetail();
  void SetBodyFitting(bool on);
  engine::Routine FitBodiesLater();
  void OnBack();
  void OnDelete();
  void OnReceive();
  void OnDeleteAll();
  void OnReceiveAll();

  std::vector<engine::Handle<engine::ui::ContentSizeFitter>> bodyFitters_;
};
