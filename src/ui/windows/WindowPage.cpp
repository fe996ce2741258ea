/*
 * Switches a page on before OnOpen runs and off only after OnClose returns.
 */
#include "ui/windows/WindowPage.h"

void WindowPage::Open(const WindowArgs& args) {
  CachedGameObject().SetActive(true);
  active_ = true;
  OnOpen(args);
}

void WindowPage::Close() {
  if (active_) {
    OnClose();
    active_ = false;
  }
  CachedGameObject().SetActive(false);
}
