#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/BaseBehaviour.h"
#include "app/IWindowManager.h"
#include "app/Subscriptions.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "ui/windows/NodeBinder.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/WindowID.h"

namespace engine::ui {
class Button;
class Text;
}

// The base of every screen: the component on the root of a window template
// ("UI/Window/p_<Name>"), made once by the window manager on the first open
// and kept, hidden or shown, for the rest of the run. Subclasses override the
// four steps, call the base first, find their controls in OnCreate through
// Bind (so a missing control is reported, with the template, when the window
// is made) and add their event observers in OnOpen through Observers(); the
// base removes them all on close and on destroy. A window's countdowns and
// timed refreshes are routines it starts in OnOpen through RepeatWhileOpen,
// which closing ends. A window reaches its manager through Windows(). The
// manager owns the window through the scene tree. Main thread only.
//
// Template properties: "WindowLayer" (0 Normal, 1 Dialog, 2 Toast, 3 Alert)
// and "listText" (paths of the texts to localise).
class Window : public BaseBehaviour {
 public:
  WindowID windowID = WindowID::None;
  bool IsActive = false;
  eWindowLayer WindowLayer = eWindowLayer::Normal;
  // The children of these names; empty when the template has none.
  engine::Handle<engine::Transform> Top;
  engine::Handle<engine::Transform> Center;
  engine::Handle<engine::Transform> Bottom;
  engine::Handle<engine::RectTransform> winBg;
  WindowID lastOpenId = WindowID::None;
  WindowID curOpenId = WindowID::None;
  std::map<std::string, engine::Handle<engine::ui::Text>> dicNameText;
  std::vector<engine::Handle<engine::ui::Text>> listText;

  [[nodiscard]] eWindowLayer layer() const { return WindowLayer; }

  // Once, right after the manager made the window, with the arguments of the
  // first open: hides it, finds "Top", "Center", "Bottom" and "winBg" and
  // sizes the background.
  virtual void OnCreate(const WindowArgs& args);
  // On every open, after the window came to the top of its layer: shows it,
  // then applies the language.
  virtual void OnOpen(const WindowArgs& args);
  // Hides the window and ends its event observers.
  virtual void OnClose();
  virtual void ChangeLanguge();

  void Close() { OnClose(); }
  // An observer of a language change; returns 0.
  int UIChangeLanguage(const std::string& code, const WindowArgs& args);

  // Every look-up the window made of its template, with what it found.
  [[nodiscard]] const NodeBinder& Binder() const { return binder_; }

  // The window manager that made the window, through its interface.
  [[nodiscard]] IWindowManager& Windows() const;

  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

  // The component T at a path below the window's root, looked up once when
  // the window is made; nullptr (and an error in the log naming the template
  // and the path) when the template lacks it.
  template <typename T>
  T* Bind(std::string_view path) {
    return binder_.Component<T>(path);
  }
  engine::GameObject* BindObject(std::string_view path) { return binder_.Object(path); }
  // The look-ups of a panel whose root is at that path, for the panel to bind
  // its own controls with; they count as the window's.
  [[nodiscard]] PanelBinder BindPanel(std::string_view root) { return PanelBinder(binder_, root); }
  // The button at the path into field; each tap plays the tap sound and runs
  // action while the window lives. A missing button is reported by the look-up.
  void BindButton(engine::Handle<engine::ui::Button>& field, std::string_view path, std::function<void()> action);

  // A list laid out for the reference canvas height takes up what a taller
  // screen adds (and gives up what a shorter one lacks); nothing without it.
  static void GrowWithScreen(engine::RectTransform* list);
  // The children of a background laid out for the reference canvas height
  // move apart (or together) in proportion to the screen's height.
  static void SpreadWithScreen(engine::RectTransform* background);

  // The window's event observers, ended when it closes or is destroyed.
  [[nodiscard]] Subscriptions& Observers() { return observers_; }

  // The clock a repeated step follows: game time, which the battle speed
  // hurries, or real time, which it does not.
  enum class TickClock { Game, Real };
  // Runs tick each time `seconds` have passed on the clock since the last
  // run (or since this call), while the window stays open. Each opening
  // starts its own afresh, ending those of an opening before it, and
  // closing ends them.
  void RepeatWhileOpen(float seconds, TickClock clock, std::function<void()> tick);

 private:
  void BindTexts();
  void StopRepeats();
  engine::Routine Repeat(float seconds, TickClock clock, std::function<void()> tick);

  Subscriptions observers_;
  std::vector<engine::RoutineId> repeats_;
  TemplateTexts templateTexts_;
  NodeBinder binder_;
  bool textsBound_ = false;
};
