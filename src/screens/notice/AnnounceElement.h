#pragma once

#include <optional>

#include "data/records/ServerNoticeSvrData.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// One row of the server-notice list ("UI/Element/c_AnnounceElement"): the
// notice's title and date, dimmed with a read mark once opened, an unread
// mark before. A tap marks the notice read for this user, stores it again
// and raises "OpenServerAnnounce" with it, then "GetServerAnnounce", so the
// list behind the text page is rebuilt with the new mark. It keeps a copy of
// its notice, as each notice reply replaces the store's table. Owned by the
// notice window's tree; main thread.
class AnnounceElement : public Element {
 public:
  // The texts' alpha once the notice is read.
  static constexpr float kReadAlpha = 100.0f / 255.0f;

  engine::Handle<engine::ui::Button> btnOpenAnnounce;
  engine::Handle<engine::ui::Text> txtTitle;
  engine::Handle<engine::ui::Text> txtTime;
  engine::Handle<engine::GameObject> imgRead;
  engine::Handle<engine::GameObject> imgUnread;
  std::optional<ServerNoticeSvrData> curServerNotice;

  AnnounceElement() = default;
  AnnounceElement(const AnnounceElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowServerAnnounce(const ServerNoticeSvrData& notice);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<AnnounceElement>(*this);
  }

 private:
  void FindControls();
  void OpenAnnounce();

  bool found_ = false;
};
