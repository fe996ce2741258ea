#include "ui/dialogs/PopupWindow.h"

#include <array>
#include <utility>

#include "engine/Log.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/EventTriggerListener.h"

namespace {

constexpr std::array<const char*, kPopupTypeCount> kViewNames{
    "OneBtnText", "TwoBtnDesc",     "GetProp",  "Decomposition", "NewStage", "Reborn",
    "Adventure",  "GetAchievement", "GetTitle", "Offline",       "Question",
};

std::string ViewPath(const std::string& view, const std::string& path) { return "Center/" + view + "/" + path; }

// The views whose mask tap closes the dialog; the others ignore it.
bool MaskCloses(ePopupType type) {
  switch (type) {
    case ePopupType::GetProp:
    case ePopupType::Decomposition:
    case ePopupType::NewStage:
    case ePopupType::GetAchievement:
    case ePopupType::GetTitle:
    case ePopupType::Offline:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PopupWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindViews();
  ControlSteps::Wire(decomposition_.close.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
}

void PopupWindow::BindViews() {
  engine::Handle<engine::GameObject>* nodes[] = {&OneBtnText, &TwoBtnDesc, &GetProp,   &Decomposition,
                                                 &NewStage,   &Reborn,     &Adventure, &GetAchievement,
                                                 &GetTitle,   &Offline,    &Question};
  for (size_t i = 0; i < kViewNames.size(); ++i) *nodes[i] = BindObject(std::string("Center/") + kViewNames[i]);
  mask_ = BindObject("img_Mask");

  oneBtn_.content = Bind<engine::ui::Text>(ViewPath("OneBtnText", "Content/Text"));
  oneBtn_.buttons = BindButtons("OneBtnText", false, false);
  twoBtn_.content = Bind<engine::ui::Text>(ViewPath("TwoBtnDesc", "Content/Text"));
  twoBtn_.buttons = BindButtons("TwoBtnDesc", true, false);

  gotItems_.box = Bind<engine::RectTransform>(ViewPath("GetProp", "Reward"));
  gotItems_.content = Bind<engine::RectTransform>(ViewPath("GetProp", "Reward/Scroll_PropElement/Viewport/Content"));

  decomposition_.close = Bind<engine::ui::Button>(ViewPath("Decomposition", "Panel/btnClose"));
  for (size_t i = 0; i < decomposition_.toggles.size(); ++i) {
    const std::string path = "Content/" + std::to_string(i + 1) + "/Toggle";
    decomposition_.toggles[i] = Bind<engine::ui::Toggle>(ViewPath("Decomposition", path));
  }
  decomposition_.level = Bind<engine::ui::Text>(ViewPath("Decomposition", "Level/Number/Value"));
  decomposition_.right = Bind<engine::ui::Button>(ViewPath("Decomposition", "Level/BtnRight"));
  decomposition_.left = Bind<engine::ui::Button>(ViewPath("Decomposition", "Level/BtnLeft"));
  decomposition_.done = Bind<engine::ui::Button>(ViewPath("Decomposition", "grid_Btns/btn_Done"));

  stageCell_ = BindObject(ViewPath("NewStage", "Reward/root_StageElement/c_StageElement"));

  reborn_.question = Bind<engine::ui::Text>(ViewPath("Reborn", "Content/Text"));
  reborn_.usesLeft = Bind<engine::ui::Text>(ViewPath("Reborn", "leftTime/txtVal"));
  reborn_.price = Bind<engine::ui::Text>(ViewPath("Reborn", "Cost/txtVal"));
  reborn_.buttons = BindButtons("Reborn", true, true);

  adventure_.question = Bind<engine::ui::Text>(ViewPath("Adventure", "Content/Text"));
  adventure_.heading = Bind<engine::ui::Text>(ViewPath("Adventure", "Panel/Title/Text"));
  adventure_.first = BindPriceLine("Cost/Cost1", false);
  adventure_.second = BindPriceLine("Cost/Cost2", true);
  adventure_.buttons = BindButtons("Adventure", true, true);

  achievement_ = BindCard("GetAchievement");
  title_ = BindCard("GetTitle");

  offline_.ok = Bind<engine::ui::Button>(ViewPath("Offline", "btnGrid/btnOk"));
  offline_.no = Bind<engine::ui::Button>(ViewPath("Offline", "btnGrid/btnNo"));
  offline_.expMinutes = Bind<engine::ui::Text>(ViewPath("Offline", "Get/1/Time/Value"));
  offline_.coinMinutes = Bind<engine::ui::Text>(ViewPath("Offline", "Get/2/Time/Value"));
  offline_.exp = Bind<engine::ui::Text>(ViewPath("Offline", "Get/1/Input/Value"));
  offline_.coin = Bind<engine::ui::Text>(ViewPath("Offline", "Get/2/Input/Value"));

  question_.topic = Bind<engine::ui::Text>(ViewPath("Question", "Content/Topic/Text"));
  for (size_t i = 0; i < question_.answers.size(); ++i) {
    const std::string path = "Content/Answer/" + std::to_string(i + 1);
    question_.answers[i] = Bind<engine::ui::Button>(ViewPath("Question", path));
    question_.answerTexts[i] = Bind<engine::ui::Text>(ViewPath("Question", (path + "/Animator/Value")));
  }
}

PopupViews::Buttons PopupWindow::BindButtons(const std::string& view, bool withCancel, bool withCaptions) {
  PopupViews::Buttons buttons;
  buttons.ok = Bind<engine::ui::Button>(ViewPath(view, "btnGrid/btnOk"));
  if (withCaptions) buttons.okCaption = Bind<engine::ui::Text>(ViewPath(view, "btnGrid/btnOk/Animator/Text"));
  if (!withCancel) return buttons;
  buttons.no = Bind<engine::ui::Button>(ViewPath(view, "btnGrid/btnNo"));
  if (withCaptions) buttons.noCaption = Bind<engine::ui::Text>(ViewPath(view, "btnGrid/btnNo/Animator/Text"));
  return buttons;
}

PopupViews::PriceLine PopupWindow::BindPriceLine(const std::string& line, bool withTitle) {
  PopupViews::PriceLine price;
  price.node = BindObject(ViewPath("Adventure", line));
  price.value = Bind<engine::ui::Text>(ViewPath("Adventure", (line + "/Value")));
  price.icon = Bind<engine::ui::Image>(ViewPath("Adventure", (line + "/Icon")));
  if (withTitle) price.title = Bind<engine::ui::Text>(ViewPath("Adventure", (line + "/Title")));
  return price;
}

PopupViews::Card PopupWindow::BindCard(const std::string& view) {
  PopupViews::Card card;
  card.icon = Bind<engine::ui::Image>(ViewPath(view, "Reward/Achievement/Icon"));
  card.title = Bind<engine::ui::Text>(ViewPath(view, "Reward/Achievement/Title"));
  card.close = Bind<engine::ui::Button>(ViewPath(view, "btnCloseWin"));
  return card;
}

void PopupWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  TitleId = 0;
  popupType = ePopupType::OneBtnText;
  if (!args.empty()) {
    int32_t number = 0;
    if (const auto type = ControlSteps::ArgumentAt<ePopupType>(args, 0)) {
      number = static_cast<int32_t>(*type);
    } else if (const auto boxed = ControlSteps::ArgumentAt<int32_t>(args, 0)) {
      number = *boxed;
    } else {
      engine::Log::Error("PopupWindow: the first argument is not a view type; the one-button text is shown");
    }
    if (number >= 0 && number < kPopupTypeCount) {
      popupType = static_cast<ePopupType>(number);
    } else {
      engine::Log::Error("PopupWindow: no view has the type " + std::to_string(number) +
                         "; the one-button text is shown");
    }
  }
  SetWinType();
}

void PopupWindow::OnClose() { Window::OnClose(); }

engine::GameObject* PopupWindow::ViewNode(ePopupType type) const {
  const engine::Handle<engine::GameObject>* nodes[] = {&OneBtnText, &TwoBtnDesc, &GetProp,   &Decomposition,
                                                       &NewStage,   &Reborn,     &Adventure, &GetAchievement,
                                                       &GetTitle,   &Offline,    &Question};
  return nodes[static_cast<size_t>(type)]->Get();
}

void PopupWindow::SetWinType() {
  for (int32_t type = 0; type < kPopupTypeCount; ++type) {
    ControlSteps::SetActive(ViewNode(static_cast<ePopupType>(type)), type == static_cast<int32_t>(popupType));
  }
  if (MaskCloses(popupType)) {
    SetMaskTap([this] { MaskClose(); });
  } else {
    SetMaskTap(nullptr);
  }
  if (popupType == ePopupType::Question) {
    questionWrong = 0;
    ShowQuestion();
  } else if (popupType == ePopupType::Offline) {
    ShowOfflineReward();
  }
}

void PopupWindow::SetMaskTap(std::function<void()> onTap) {
  engine::GameObject* mask = mask_.Get();
  if (!mask) return;
  EventTriggerListener& listener = EventTriggerListener::Get(*mask);
  if (!onTap) {
    listener.onClick = nullptr;
    return;
  }
  listener.onClick = [onTap = std::move(onTap)](engine::GameObject&) { onTap(); };
}

void PopupWindow::MaskClose() {
  for (ePopupType type : {ePopupType::GetProp, ePopupType::NewStage, ePopupType::Decomposition,
                          ePopupType::GetAchievement, ePopupType::GetTitle}) {
    ControlSteps::SetActive(ViewNode(type), false);
  }
  Close();
}

void PopupWindow::WireConfirm(const engine::Handle<engine::ui::Button>& button, Action action) {
  ControlSteps::Wire(button.Get(), *this, eSEType::ui_Button01, [this, action = std::move(action)] {
    Close();
    if (action) action();
  });
}

void PopupWindow::WireCancel(const engine::Handle<engine::ui::Button>& button, Action action) {
  ControlSteps::Wire(button.Get(), *this, eSEType::ui_Button03, [this, action = std::move(action)] {
    if (action) action();
    Close();
  });
}

void PopupWindow::ShowOneBtnText(const std::string& mess, Action btnSure) {
  ControlSteps::SetText(oneBtn_.content.Get(), mess);
  WireConfirm(oneBtn_.buttons.ok, std::move(btnSure));
}

void PopupWindow::ShowTwoBtnText(const std::string& mess, Action btnSure, Action btnCancle) {
  ControlSteps::SetText(twoBtn_.content.Get(), mess);
  WireConfirm(twoBtn_.buttons.ok, std::move(btnSure));
  WireCancel(twoBtn_.buttons.no, std::move(btnCancle));
}
