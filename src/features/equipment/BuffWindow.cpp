/*
 * Fills one dialog for two kinds of buff. Opening it stores the arguments in IdType and BuffSvr,
 * then ShowBuff blanks the view and hands over to the user or the activity branch, which reads
 * those fields. Because everything is blanked first, either branch can return early and simply
 * leave the view empty. A user buff also gets its duration line and a give-up button that asks
 * before it sends the request.
 */
#include "features/equipment/BuffWindow.h"

#include <string>

#include "app/Localization.h"
#include "app/TextFormat.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/equipment/BuffRules.h"
#include "net/NetAPI.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr int32_t kGiveUpText = 10012;
constexpr const char* kView = "Buff/";
constexpr const char* kIconName = "c_PropElement";
// The activity icon: a white frame around a picture of the "icon" atlas.
constexpr int32_t kActivityQuality = 1;
constexpr int32_t kIconAtlasType = 2;

}  // namespace

void BuffWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  const std::string view = kView;
  // The icon is not part of the window's layout: it is made under the holder here, so this must
  // come before PropIcon is bound.
  if (engine::GameObject* holder = BindObject(view + "PropIcon")) {
    if (PropElement* icon = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, holder->GetTransform(),
                                                              "BuffWindow")) {
      // The bind path below ends in this name; under another name the icon would not be found and
      // PropIcon would stay empty.
      icon->GetGameObject().SetName(kIconName);
    }
  }
  PropIcon = Bind<PropElement>(view + "PropIcon/" + kIconName);
  propName = Bind<engine::ui::Text>(view + "propName");
  propType = Bind<engine::ui::Text>(view + "propType");
  for (std::size_t line = 0; line < kLines; ++line) {
    const std::string path = view + "PropInfo/" + std::to_string(line + 1);
    listTitle[line] = Bind<engine::ui::Text>(path + "/Title");
    listVal[line] = Bind<engine::ui::Text>(path + "/Value");
  }
  btnAbandon = Bind<engine::ui::Button>(view + "btnAbandon");
  autoUse = Bind<engine::ui::Toggle>(view + "autoUse");
}

void BuffWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  winType = kBuffView;
  if (!args.empty()) {
    winType = ControlSteps::FirstInt(args, kBuffView);
    // A missing second argument means a user buff.
    IdType = ControlSteps::ArgumentAt<int32_t>(args, 1).value_or(kUserBuff);
    // Without a record the default one replaces the buff of the last opening, so an old buff
    // cannot show again.
    if (winType == kBuffView) BuffSvr = ControlSteps::ArgumentAt<BuffSvrData>(args, 2).value_or(BuffSvrData{});
  }
  ShowBuff();
}

// A line is its title's parent node.
void BuffWindow::SetLineShown(std::size_t line, bool shown) {
  const engine::ui::Text* title = listTitle[line].Get();
  engine::Transform* node = title ? title->GetTransform().Parent() : nullptr;
  if (node) node->GetGameObject().SetActive(shown);
}

// Shows the line before filling it, since ShowBuff has hidden every line.
void BuffWindow::ShowLine(std::size_t line, const std::string& title, const std::string& value) {
  SetLineShown(line, true);
  ControlSteps::SetText(listTitle[line].Get(), title);
  ControlSteps::SetText(listVal[line].Get(), value);
}

// The window is kept between openings, so whatever the last buff left in the icon, texts and lines
// has to go before the new one is drawn.
void BuffWindow::ShowBuff() {
  if (PropElement* icon = PropIcon.Get()) icon->ShowEmpty();
  ControlSteps::SetText(propName.Get(), "");
  ControlSteps::SetText(propType.Get(), "");
  for (std::size_t line = 0; line < kLines; ++line) SetLineShown(line, false);
  // Nothing shows the auto-use toggle: no part of the game reads its flag.
  if (engine::ui::Toggle* toggle = autoUse.Get()) toggle->GetGameObject().SetActive(false);
  if (engine::ui::Button* abandon = btnAbandon.Get()) {
    // Drops the listener of the buff shown before, which holds that buff's id and question. Only
    // ShowUserBuff wires a new one.
    abandon->OnClick().RemoveAllListeners();
    // An activity's bonus cannot be given up: a give-up button there would be a dead end.
    abandon->GetGameObject().SetActive(IdType != kActivityBuff);
  }
  if (IdType == kActivityBuff) {
    ShowActivityBuff();
  } else {
    ShowUserBuff();
  }
}

void BuffWindow::ShowActivityBuff() {
  // The list can be empty and its first entry can be null; both leave the blank view.
  if (BuffSvr.activityBuff.empty() || !BuffSvr.activityBuff.front()) return;
  // Just the first entry supplies the icon and name; further entries are not shown.
  const BuffCsvData& first = *BuffSvr.activityBuff.front();
  if (PropElement* icon = PropIcon.Get()) icon->ShowIcon(first.source, kActivityQuality, kIconAtlasType);
  if (engine::ui::Text* name = propName.Get()) {
    name->SetColor(GlobalData::QualityColorOf(kActivityQuality));
    name->SetText(first.Name);
  }
}

void BuffWindow::ShowUserBuff() {
  // The table row gives the name, source item and bonus; BuffSvr itself gives the id and how long
  // the buff lasts.
  const BuffCsvData* row = BuffSvr.BuffCsv;
  if (!row) {
    // Opened without a buff, the view stays empty.
    if (BuffSvr.Id != 0) {
      engine::Log::Error("BuffWindow: buff " + std::to_string(BuffSvr.Id) + " has no buff row; nothing is shown");
    }
    return;
  }
  if (PropElement* icon = PropIcon.Get()) icon->ShowGetDrop(row->sourceitem, 0, 0);
  const BuffRules::Line attribute = BuffRules::AttributeLine(*row);
  ShowLine(0, attribute.title, attribute.value);
  const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(row->sourceitem));
  // A source item without a row falls back to quality 1. The same quality colours the name here
  // and in the give-up question.
  const int32_t quality = item ? item->quality : kActivityQuality;
  if (engine::ui::Text* name = propName.Get()) {
    name->SetColor(GlobalData::QualityColorOf(quality));
    name->SetText(row->Name);
  }
  const BuffRules::Line duration = BuffRules::DurationLine(BuffSvr);
  ShowLine(1, duration.title, duration.value);

  const std::string question =
      TextFormat::Format(Localization::GetText(kGiveUpText, ""), {PopupRules::QualityColorHex(quality), row->Name});
  // The id and the question are copied into the listeners, so a popup that is still open keeps the
  // buff it asked about even if BuffSvr is replaced meanwhile.
  const int32_t buffId = BuffSvr.Id;
  ControlSteps::Wire(btnAbandon.Get(), *this, eSEType::ui_Button01, [this, question, buffId] {
    Windows().OpenTwoBtnPopup(question, [this, buffId] {
      // The request goes out only from the popup's confirmation; the tap on the button merely
      // asks.
      NetAPI::BuffDelete(buffId);
      Close();
    });
  });
  PrepareAutoUse(row->sourceitem);
}

void BuffWindow::PrepareAutoUse(int32_t itemId) {
  engine::ui::Toggle* toggle = autoUse.Get();
  if (!toggle) return;
  toggle->OnValueChanged().RemoveAllListeners();
  // Set without notifying, so that filling the toggle is not taken for a choice of the player.
  toggle->SetIsOnWithoutNotify(false);
  // With none of the item in stock the toggle stays off and gets no listener, so nothing is stored
  // for it.
  if (DataAPI::GetCsvItemCount(itemId) < 1) return;
  if (GlobalData::GetAutoUseBuff(itemId) == 1) {
    toggle->SetIsOnWithoutNotify(true);
    return;
  }
  toggle->OnValueChanged().AddListener([itemId](bool on) { GlobalData::SetAutoUseBuff(itemId, on ? 1 : 0); }, this);
}
