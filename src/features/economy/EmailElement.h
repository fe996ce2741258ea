#pragma once

#include <memory>
#include <optional>

#include "data/records/EmailSvrData.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// One row of the mailbox list ("UI/Element/c_EmailElement"): the mail's
// title and time, dimmed once nothing is left to do with it, and its done,
// not-opened and opened-but-waiting marks. A tap sends the read request for
// an unread mail and opens the mail at once, without waiting for the reply.
// Keeps a copy of the mail it shows. Pooled and owned by the mail window's
// list; main thread only.
class EmailElement : public Element {
 public:
  static constexpr float kDoneAlpha = 100.0f / 255.0f;

  std::optional<EmailSvrData> emailSvrData;
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::Text> txtTitle;
  engine::Handle<engine::ui::Text> txtTime;
  engine::Handle<engine::GameObject> imgRead;
  engine::Handle<engine::GameObject> imgUnread;
  engine::Handle<engine::GameObject> imgReadGet;

  EmailElement() = default;
  EmailElement(const EmailElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowEmail(const EmailSvrData& mail);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<EmailElement>(*this);
  }

 private:
  void FindControls();
  void OnTap();

  bool found_ = false;
};
