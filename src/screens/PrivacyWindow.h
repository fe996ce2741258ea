#pragma once

#include <string>

#include "engine/Routine.h"
#include "screens/ConsentWindow.h"

namespace engine::ui {
class ContentSizeFitter;
class Text;
}  // namespace engine::ui

// The privacy policy (window 67). On an SDK channel its text gains the
// channel's own clause (from the privacy table) as clause 9, and the vivo
// channel's wording of the company name; accepting there starts the SDK's
// initialisation and, 0.5 s later, the loading window. The window is kept,
// so a later opening finds the clause already in. Made once; main thread.
class PrivacyWindow : public ConsentWindow {
 public:
  engine::Handle<engine::ui::Text> privacy;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  // The policy text with the channel's clause and wording, as the window
  // shows it on that channel; clause: the privacy row's content, when there
  // is one.
  [[nodiscard]] static std::string ChannelText(std::string text, int32_t channel, const std::string* clause);

 protected:
  void Accept() override;

 private:
  engine::Routine RefitText();
  engine::Routine OpenLoading();

  engine::Handle<engine::ui::ContentSizeFitter> fitter_;
};
