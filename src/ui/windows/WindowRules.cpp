/*
 * Answers layout and closing questions from the window id alone, with no state, so the rules can
 * be asked in any order.
 */
#include "ui/windows/WindowRules.h"

namespace WindowRules {

MaskBars MaskBarsOnOpen(WindowID id) {
  switch (id) {
    case WindowID::DefenceIndulgeWindow:
    case WindowID::AccountInfoWindow:
    case WindowID::LoginWindow:
    case WindowID::FightWindow:
    case WindowID::FightResultWindow:
    case WindowID::LoadingWindow:
      return MaskBars::Transparent;
    case WindowID::AgreementWindow:
    case WindowID::AnnouncementWindow:
    case WindowID::ConnectServerWindow:
      return MaskBars::Unchanged;
    default:
      return MaskBars::Opaque;
  }
}

bool KeepsTemplateSize(WindowID id) { return id == WindowID::DefenceIndulgeWindow; }

// Independent of the mask bars: PopupWindow is full height here, yet MaskBarsOnOpen gives it
// opaque bars by default.
bool IsFullHeight(WindowID id) {
  switch (id) {
    case WindowID::AccountInfoWindow:
    case WindowID::AgreementWindow:
    case WindowID::AnnouncementWindow:
    case WindowID::PopupWindow:
    case WindowID::LoadingWindow:
    case WindowID::ConnectServerWindow:
      return true;
    default:
      return false;
  }
}

// Covers the background alone; LoginWindow is listed here while IsFullHeight returns false for it.
bool HasFullBackground(WindowID id) {
  return id == WindowID::LoginWindow || id == WindowID::FightWindow || id == WindowID::FightResultWindow;
}

bool SparedByGroupClose(WindowID id) { return id == WindowID::DrawMarqueeWindow; }

}  // namespace WindowRules
