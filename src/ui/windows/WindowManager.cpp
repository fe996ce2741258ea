/*
 * Keeps one UI root and the windows below it, each made from its template on first open and
 * afterwards only shown, raised and hidden. Initialize has to find or make the root first, because
 * CreateWindow gives nullptr without it. OpenWindow then looks the window up in windList or
 * creates it, sets the mask bars, raises it and calls its OnOpen; the closing methods call OnClose
 * and leave the window in the list. New windows take their size from winSize and XBgSize, so those
 * must be set before a window is created.
 */
#include "ui/windows/WindowManager.h"

#include "app/GameStart.h"
#include "app/SingletonDefinition.h"
#include "assets/SoundManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FindObjects.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowRules.h"

// Emits the singleton base's members for this type in this translation unit.
template class Singleton<WindowManager>;

namespace {

constexpr const char* kUIRootTemplate = "UI/Window/UIRoot";
// The scene of the opening story, which has a UI of its own.
constexpr const char* kStoryScene = "Story";
constexpr float kWindowWidth = 750;
// GameSDK.ChannalId of the maker's own channel, which logs in like the PC.
constexpr int32_t kOwnChannel = 2;

// Accepts a null parent, so when UIWin is missing the layer look-ups below it simply give nullptr.
engine::Transform* ChildOf(engine::Transform* parent, const char* name) {
  return parent ? parent->Find(name) : nullptr;
}

}  // namespace

void WindowManager::Initialize() {
  Singleton<WindowManager>::Initialize();
  // In the story scene no root is made, so windows cannot be created until a later call in another
  // scene. With a root already held, a repeated call changes nothing here.
  if (engine::Engine::Current().Scenes().ActiveSceneName() == kStoryScene || uiRoot) return;
  engine::GameObject* root = engine::GameObject::Find(kUIMount);
  if (!root) {
    const auto* source = engine::Resources::Load<engine::Template>(kUIRootTemplate);
    if (!source) {
      engine::Log::Error(std::string("WindowManager: the UI root template \"") + kUIRootTemplate + "\" is missing");
      return;
    }
    root = &engine::Instantiate(*source);
  }
  // The list may still hold handles to windows of an earlier root.
  windList.clear();
  root->SetName(kUIMount);
  root->GetTransform().SetPosition({0, 0, 0});
  if (!root->GetTransform().Parent()) engine::DontDestroyOnLoad(*root);
  uiRoot = root;
  // Comes after uiRoot is set, which it dereferences.
  FindRootNodes();
}

void WindowManager::FindRootNodes() {
  engine::Transform* root = &uiRoot->GetTransform();
  UIWin = ChildOf(root, "UIWin");
  Normal = ChildOf(UIWin.Get(), "Normal");
  Dialog = ChildOf(UIWin.Get(), "Dialog");
  Toast = ChildOf(UIWin.Get(), "Toast");
  Alert = ChildOf(UIWin.Get(), "Alert");
  Effect = ChildOf(root, "Effect");
  MaskTf = ChildOf(root, "Mask");
  // Checks full paths, so a missing UIWin is reported five times, once for itself and once for
  // each layer. A miss is only logged; the handle stays empty.
  for (const char* path : {"UIWin", "UIWin/Normal", "UIWin/Dialog", "UIWin/Toast", "UIWin/Alert", "Effect", "Mask"}) {
    if (!root->Find(path)) engine::Log::Error(std::string("UIRoot: the UI root has no \"") + path + "\"");
  }
}

engine::ui::Canvas* WindowManager::RootCanvas() {
  // Looked up again on each call until a canvas is found, then served from the handle.
  if (!canvas && uiRoot) canvas = uiRoot->GetComponent<engine::ui::Canvas>();
  return canvas.Get();
}

engine::ui::CanvasScaler* WindowManager::RootScaler() const {
  return uiRoot ? uiRoot->GetComponent<engine::ui::CanvasScaler>() : nullptr;
}

bool WindowManager::WindowExists(WindowID windowID) const { return GetWindow(windowID) != nullptr; }

std::string WindowManager::WindowTemplatePath(std::string_view name) const {
  return kWindowPath + "p_" + std::string(name);
}

bool WindowManager::CanOpenWindow(WindowID windowID) const {
  // An existing window needs no template, which was released when the window was made. Otherwise
  // the id needs a name, a registered component class of that name and a template that loads.
  if (GetWindow(windowID) != nullptr) return true;
  const std::string name(WindowIDName(windowID));
  if (name.empty() || !engine::Engine::Current().Components().Contains(name)) return false;
  return engine::Resources::Load<engine::Template>(WindowTemplatePath(name)) != nullptr;
}

void WindowManager::ReadTemplateAhead(WindowID windowID) {
  // A created window is kept for the run and its template was let go.
  if (GetWindow(windowID) != nullptr) return;
  const std::string name(WindowIDName(windowID));
  if (name.empty()) return;
  // Kept by the cache until the window's creation takes and releases it.
  static_cast<void>(engine::Resources::Load<engine::Template>(WindowTemplatePath(name)));
}

bool WindowManager::IsWindowOpen(WindowID windowID) const {
  const Window* window = GetWindow(windowID);
  return window && window->IsActive;
}

void WindowManager::PlaySE(int32_t seType) { SoundManager::GetSingleton()->PlaySE(static_cast<eSEType>(seType)); }

Window* WindowManager::OpenWindow(WindowID windowID, const WindowArgs& args) {
  Window* window = GetWindow(windowID);
  if (!window) window = CreateWindow(windowID, args);
  if (!window) return nullptr;
  ApplyMaskBars(windowID);
  // Raised before OnOpen, so a window of the same layer that OnOpen itself opens ends up above
  // this one.
  window->CachedTransform().SetAsLastSibling();
  window->OnOpen(args);
  return window;
}

void WindowManager::ApplyMaskBars(WindowID windowID) {
  const WindowRules::MaskBars bars = WindowRules::MaskBarsOnOpen(windowID);
  if (bars == WindowRules::MaskBars::Unchanged) return;
  // The bars stay white and in place; only their alpha switches between 1 and 0.
  const engine::Color colour{1, 1, 1, bars == WindowRules::MaskBars::Opaque ? 1.0f : 0.0f};
  for (const char* name : {"ImageB", "ImageT"}) {
    engine::Transform* bar = ChildOf(MaskTf.Get(), name);
    if (auto* image = bar ? bar->GetGameObject().GetComponent<engine::ui::Image>() : nullptr) image->SetColor(colour);
  }
}

Window* WindowManager::GetWindow(WindowID windowID) const {
  for (const auto& handle : windList) {
    // Handles whose window is gone are passed over, so such a window counts as never made.
    if (Window* window = handle.Get(); window && window->windowID == windowID) return window;
  }
  return nullptr;
}

engine::Transform* WindowManager::LayerParent(eWindowLayer layer) const {
  switch (layer) {
    case eWindowLayer::Normal: return Normal.Get();
    case eWindowLayer::Dialog: return Dialog.Get();
    case eWindowLayer::Toast: return Toast.Get();
    case eWindowLayer::Alert: return Alert.Get();
  }
  // Reached when the template's WindowLayer number, cast without a range check, is none of the
  // four layers.
  return nullptr;
}

Window* WindowManager::CreateWindow(WindowID windowID, const WindowArgs& args) {
  if (!uiRoot) return nullptr;
  const std::string_view name = WindowIDName(windowID);
  if (name.empty()) {
    engine::Log::Error("WindowManager: no window has the id " + std::to_string(static_cast<int32_t>(windowID)));
    return nullptr;
  }
  const std::string objectName = "p_" + std::string(name);
  const std::string path = WindowTemplatePath(name);
  const auto* source = engine::Resources::Load<engine::Template>(path);
  if (!source) {
    engine::Log::Error("WindowManager: the window template \"" + path + "\" is missing");
    return nullptr;
  }
  engine::GameObject& object = engine::Instantiate(*source, UIWin.Get());
  // A window is made once and kept for the run: its template is not needed
  // again.
  engine::Resources::Release<engine::Template>(path);
  object.SetName(objectName);
  object.SetActive(false);
  auto* window = object.GetComponent<Window>();
  if (!window) {
    engine::Log::Error("WindowManager: the window template \"" + path + "\" has no window component");
    engine::Destroy(object);
    return nullptr;
  }
  // Set before OnCreate, which picks the background size by this id.
  window->windowID = windowID;
  engine::Transform& transform = window->CachedTransform();
  // Without a layer parent the window stays directly under UIWin, where it was instantiated.
  if (engine::Transform* parent = LayerParent(window->WindowLayer)) transform.SetParent(parent, false);
  transform.SetLocalPosition({0, 0, 0});
  transform.SetLocalScale({1, 1, 1});
  window->OnCreate(args);
  // Listed only after OnCreate, so until then GetWindow does not find it, and an OnCreate that
  // opened its own id would start a second creation.
  windList.emplace_back(window);
  if (!WindowRules::KeepsTemplateSize(windowID)) {
    if (engine::RectTransform* rect = object.GetRectTransform()) {
      // On a 1080 by 2340 screen, adapted to heights of 1625 and 1469, a full-height window
      // becomes 750 by 1625 and the others 750 by 1469.
      rect->SetSizeDelta({kWindowWidth, WindowRules::IsFullHeight(windowID) ? winSize.y : XBgSize.y});
    }
  }
  return window;
}

void WindowManager::CloseWindow(WindowID windowID) {
  // A window not yet made is ignored, but one already hidden still gets OnClose again, so OnClose
  // must bear repeated calls.
  if (Window* window = GetWindow(windowID)) window->OnClose();
}

// None spares nothing, as no window can be created under that id.
void WindowManager::CloseAllWindow() { CloseGroup(WindowID::None); }

void WindowManager::CloseOtherWindows(WindowID windowID) { CloseGroup(windowID); }

void WindowManager::CloseGroup(WindowID spared) {
  // A window's OnClose may open another; the walk covers the windows that
  // existed when it began.
  const std::vector<engine::Handle<Window>> windows = windList;
  for (const auto& handle : windows) {
    Window* window = handle.Get();
    // Checked at each step, so a window that an earlier OnClose has already closed is not closed
    // twice.
    if (!window || !window->IsActive) continue;
    if (WindowRules::SparedByGroupClose(window->windowID) || window->windowID == spared) continue;
    window->OnClose();
  }
  // The title window is closed last and outside the walk, whatever the rules or the spared id say,
  // and even if it is hidden.
  CloseWindow(WindowID::MainTitleWindow);
}

void WindowManager::ReturnLogin() {
  CloseAllWindow();
  OpenWindow(WindowID::LoginWindow, {});
  std::string platform;
  // The hook takes precedence over GameStart. With neither, platform stays empty and only the
  // login window opens.
  if (hooks_.curPlatform) {
    platform = hooks_.curPlatform();
  } else if (const GameStart* start = GameStart::Inst()) {
    platform = start->curPlatform;
  }
  if (platform == "IOS" || platform == "PC") {
    OpenWindow(WindowID::AccountInfoWindow, {});
  } else if (platform == "Android") {
    // Without the hook the channel counts as 0, which is not kOwnChannel, so the logout callback
    // is called instead of opening the account window.
    const int32_t channel = hooks_.ChannalId ? hooks_.ChannalId() : 0;
    if (channel == kOwnChannel) {
      OpenWindow(WindowID::AccountInfoWindow, {});
    } else if (hooks_.AndroidSDKLogoutCallback) {
      hooks_.AndroidSDKLogoutCallback("");
    }
  }
}
