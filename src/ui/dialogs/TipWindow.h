#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "ui/windows/Window.h"

// The toasts (window 42): short texts that appear, play their animation and
// vanish without a tap. A fixed pool of entries ("single1", "single2", ...
// under "TipHiden") is moved to "TipShow" for each toast and back when its
// animation has run once; the window closes itself in the frame after the
// last toast ended. Made once by the window manager and kept for the run;
// main thread only.
class TipWindow : public Window {
 public:
  // More toasts of one text than this at once are dropped.
  static constexpr int kMaxSameText = 3;

  engine::Handle<engine::Transform> TipShow;
  engine::Handle<engine::Transform> TipHiden;
  // Every entry ever shown, in order of first use.
  std::vector<engine::Handle<engine::GameObject>> listGo;

  void OnCreate(const WindowArgs& args) override;
  // Shows the first argument, as text, as a new toast.
  void OnOpen(const WindowArgs& args) override;
  // Hides the window and returns every entry to the pool.
  void OnClose() override;

 protected:
  void Update() override;

 private:
  void ShowToast(const std::string& text);
  // Hidden, text cleared, at the end of the pool.
  static void ReturnToPool(engine::GameObject& entry, engine::Transform& pool, bool keepWorldPosition);
};
