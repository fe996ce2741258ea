#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

class AnnounceElement;
class ServerNoticeSvrData;
namespace engine {
class RectTransform;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The notice window (9). With [1] (or no arguments) it shows the first game
// notice of the account server as a text page; with [2] it asks the game
// server for its notices and lists them newest first, each marked read or
// unread for this user, opening a notice's text on a tap. Closing the text
// page of a server notice goes back to the list; the game notice's page
// closes the window. A tap on the mask behind does what the page's close
// button does, or closes the list. Made once; its rows are made as needed
// and kept. Main thread.
class AnnouncementWindow : public Window {
 public:
  static constexpr int32_t kGameNotices = 1;
  static constexpr int32_t kServerNotices = 2;
  // The text page grows to the text's height plus this, once laid out.
  static constexpr float kContentPadding = 15;
  static constexpr float kResizeDelay = 0.15f;
  static constexpr const char* kNoNoticeText = "无公告";
  static constexpr const char* kRowTemplate = "UI/Element/c_AnnounceElement";

  int32_t winType = kGameNotices;
  engine::Handle<engine::Transform> ListGrid;
  std::vector<engine::Handle<AnnounceElement>> listAnnounceElement;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::GameObject> noAnnounce;
  engine::Handle<engine::GameObject> announcePage;
  engine::Handle<engine::ui::Button> btnCloseAnnounce;
  engine::Handle<engine::RectTransform> ContentGrid;
  engine::Handle<engine::ui::Text> Content;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

 private:
  void ShowGameAnnounce();
  void ShowServerList();
  void ShowPage(const std::string& text);
  // The text page, or the list.
  void ShowPanel(bool page);
  void OnPageClose();
  void OnMaskTap();
  engine::Routine ResizePage();

  engine::Handle<engine::GameObject> mask_;
  engine::Handle<engine::GameObject> listPanel_;
};
