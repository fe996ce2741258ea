#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/BaseBehaviour.h"
#include "app/IWindowManager.h"
#include "engine/Handle.h"
#include "ui/windows/NodeBinder.h"
#include "ui/windows/WindowID.h"

namespace engine::ui {
class Text;
}

// The base of list items and sub-views ("UI/Element/c_<Name>" templates),
// which the window or list adapter using them instantiates itself. OnCreate
// runs when the element's object is created (first active); subclasses call
// the base first, then find their controls through Bind; it reaches the
// window manager through Windows(). Owned by the scene tree of the window
// that holds it. Main thread only.
//
// Template property: "listText" (paths of the texts to localise).
class Element : public BaseBehaviour {
 public:
  std::vector<engine::Handle<engine::ui::Text>> listText;

  // Applies the font of every text of listText.
  virtual void OnCreate();
  virtual void ChangeLanguge() {}
  // An observer of a language change: ChangeLanguge only while the element
  // is shown; returns 0.
  int UIChangeLanguage(const std::string& code, const WindowArgs& args);

  [[nodiscard]] const NodeBinder& Binder() const { return binder_; }

  // The window manager of the windows that hold the element.
  [[nodiscard]] IWindowManager& Windows() const;

  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  Element() = default;
  // A copy for a clone: the template's paths, looked up anew on the clone.
  Element(const Element& other) : BaseBehaviour(other), templateTexts_(other.templateTexts_) {}

  void Awake() override;

  template <typename T>
  T* Bind(std::string_view path) {
    return binder_.Component<T>(path);
  }
  engine::GameObject* BindObject(std::string_view path) { return binder_.Object(path); }

 private:
  TemplateTexts templateTexts_;
  NodeBinder binder_;
};
