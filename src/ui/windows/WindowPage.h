#pragma once

#include "app/BaseBehaviour.h"
#include "ui/windows/WindowID.h"

// The base of a page inside a window, shown and hidden by its window.
// OnCreate runs once, when the page's object is created. Owned by the scene
// tree of its window. Main thread only.
class WindowPage : public BaseBehaviour {
 public:
  [[nodiscard]] bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool isCreate = false;

  virtual void OnCreate() { isCreate = true; }
  virtual void OnOpen(const WindowArgs& /*args*/) {}
  virtual void OnClose() {}

  // Shows the page, then OnOpen.
  void Open(const WindowArgs& args);
  // OnClose when it was open; always hides the page.
  void Close();

 protected:
  void Awake() override {
    if (!isCreate) OnCreate();
  }

 private:
  bool active_ = false;
};
