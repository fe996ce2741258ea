/*
 * Runs the catch page: it shows the catches and soul items left, sends the catch request and tells
 * the result as a story of up to three lines. CatchOne hides the done button when it sends,
 * ShowResult plays the lines, each starting the next through a callback, and End refreshes the
 * numbers and brings the button back. The choice to spend a soul item is kept in GlobalData, while
 * soulStack_ holds what the last RefreshSoulStock found.
 */
#include "features/pets/PetCatchPanel.h"

#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "app/Localization.h"
#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetEventCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tween.h"
#include "features/pets/CatchElement.h"
#include "features/pets/PetRules.h"
#include "features/pets/PetTeamRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kNoSoulText = 10089;
constexpr int32_t kSpendSoulText = 10095;
constexpr int32_t kKeepSoulText = 10096;
constexpr int32_t kNoCatchText = 10097;
constexpr int32_t kNoEventText = 10098;
constexpr const char* kFullText = "宠物数量已达上限";
constexpr int32_t kCaughtPet = 1;
constexpr int32_t kFoundItems = 2;
constexpr int32_t kLines = PetCatchPanel::kLines;
// Each line of the story shows this long before the next.
constexpr float kLineSeconds = 0.8f;
constexpr std::string_view kNameMark = "{0}";

int32_t AsInt(const std::string& text) {
  // Stays 0 when the text does not start with a number or the number does not fit; "57" gives 57
  // and an empty text 0. Both callers take 0 as none.
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string WithoutMark(std::string text) {
  for (size_t at = text.find(kNameMark); at != std::string::npos; at = text.find(kNameMark, at)) {
    // Erasing moves the rest of the text down to this position, so the search goes on from here
    // and not past it; "{0}{0}" loses both marks.
    text.erase(at, kNameMark.size());
  }
  return text;
}

size_t StoredPetCount() {
  const auto list = DataManager::GetList<PetSvrData>();
  return list ? list->size() : 0;
}

// The name of the first item of a reward text ("id|count;id|count").
std::string FirstItemName(const std::string& content) {
  const auto entries = DataHelper::TryTranStringToIntArrayArray(content);
  if (!entries || entries->empty() || entries->front().empty()) {
    engine::Log::Warning("PetDevelopWindow: catch items \"" + content + "\" name no item");
    return "";
  }
  // For "1001|2;1002|5" the first entry holds 1001 and 2, so its front is the item id.
  const int32_t itemId = entries->front().front();
  const auto* row = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  if (!row) engine::Log::Warning("PetDevelopWindow: no item row " + std::to_string(itemId) + " for the catch story");
  return row ? row->Name : "";
}

// The team record's catches left, or the daily catches without the record.
std::string CatchesLeftText() {
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  if (!system) engine::Log::Error("PetDevelopWindow: no pet system row; the daily catches show as 0");
  return std::to_string(PetTeamRules::CatchesLeft(DataManager::Get<PetTeamData>(), system ? system->catchtime : 0));
}

}  // namespace

PetCatchPanel::PetCatchPanel(Window& owner) : owner_(owner) {}

void PetCatchPanel::Bind(PanelBinder panel) {
  parts_.holder = panel.BindObject("");
  for (int32_t k = 1; k <= kLines; ++k) {
    // The children are numbered from 1, the array from 0.
    parts_.lines[k - 1] = panel.Bind<CatchElement>("grid_CatchElement/c_CatchElement" + std::to_string(k));
  }
  parts_.slider = panel.Bind<engine::ui::Slider>("Slider");
  parts_.timesValue = panel.Bind<engine::ui::Text>("Cost/Times/Value");
  parts_.toolsValue = panel.Bind<engine::ui::Text>("Cost/Tools/Value");
  parts_.toggle = panel.Bind<engine::ui::Toggle>("Cost/Toggle");
  parts_.btnDone = panel.Bind<engine::ui::Button>("btn_Done");
  ControlSteps::Wire(panel.Bind<engine::ui::Button>("Panel/btn_Close"), owner_, eSEType::ui_Button03,
                     [this] { owner_.Close(); });
}

void PetCatchPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.holder.Get(), shown); }

void PetCatchPanel::HideLines() {
  for (auto& line : parts_.lines) {
    ControlSteps::SetActive(line ? &line->GetGameObject() : nullptr, false);
  }
  if (engine::ui::Slider* slider = parts_.slider.Get()) slider->SetValue(0);
}

void PetCatchPanel::RefreshSoulStock() {
  soulStack_ = DataAPI::GetCsvItemId(PetRules::kSoulItem) != nullptr;
  ControlSteps::SetText(parts_.toolsValue.Get(),
                        PetTeamRules::SoulStockText(soulStack_, DataAPI::GetCsvItemCount(PetRules::kSoulItem)));
}

void PetCatchPanel::Show() {
  HideLines();
  ControlSteps::SetText(parts_.timesValue.Get(), CatchesLeftText());
  if (engine::ui::Toggle* toggle = parts_.toggle.Get()) {
    // Set without notifying, so showing the saved choice does not run OnSoulToggle and pop up its
    // tip.
    toggle->SetIsOnWithoutNotify(GlobalData::GetUseJinghun() == 1);
    // Show can run many times on the same toggle; without this, each run would add another
    // listener and one switch would show several tips.
    toggle->OnValueChanged().RemoveAllListeners();
    toggle->OnValueChanged().AddListener([this](bool on) { OnSoulToggle(on); }, engine::Handle<engine::Object>(owner_));
  }
  RefreshSoulStock();
  ControlSteps::SetActive(parts_.btnDone ? &parts_.btnDone->GetGameObject() : nullptr, true);
  ControlSteps::Wire(parts_.btnDone.Get(), owner_, eSEType::ui_Button01, [this] { CatchOne(); });
}

void PetCatchPanel::OnSoulToggle(bool on) {
  if (!on) {
    GlobalData::SetUseJinghun(0);
    // The tip depends on the last stock look-up: one text while a soul item is held, another when
    // there is none.
    owner_.Windows().ShowTips(soulStack_ ? kKeepSoulText : kNoSoulText);
    return;
  }
  // Read again, as the stock may have changed since the page was shown.
  RefreshSoulStock();
  if (soulStack_) {
    owner_.Windows().ShowTips(kSpendSoulText);
    GlobalData::SetUseJinghun(1);
    return;
  }
  // Switched back off, which tells that no soul item is held.
  if (engine::ui::Toggle* toggle = parts_.toggle.Get()) toggle->SetIsOn(false);
  // SetIsOn, unlike SetIsOnWithoutNotify, raises the change event, so OnSoulToggle runs again with
  // on false. As soulStack_ is false by then, that call shows kNoSoulText.
  GlobalData::SetUseJinghun(0);
}

void PetCatchPanel::CatchOne() {
  RefreshSoulStock();
  engine::ui::Toggle* toggle = parts_.toggle.Get();
  // The last soul item may have gone since the toggle was set. Switching it off here makes the
  // request below send 0.
  if (toggle && toggle->IsOn() && !soulStack_) {
    toggle->SetIsOn(false);
    GlobalData::SetUseJinghun(0);
  }
  // The count is read back from the text that Show and End write; a missing or empty text counts
  // as no catches.
  if (AsInt(parts_.timesValue ? parts_.timesValue->GetText() : "") <= 0) {
    owner_.Windows().ShowTips(kNoCatchText);
    return;
  }
  if (StoredPetCount() >= static_cast<size_t>(PetRules::kPetLimit)) {
    owner_.Windows().ShowTips(kFullText);
    return;
  }
  // Both refusals return before this point, so a page that cannot catch keeps its lines and its
  // button.
  HideLines();
  ControlSteps::SetActive(parts_.btnDone ? &parts_.btnDone->GetGameObject() : nullptr, false);
  // Sends 1 to spend a soul item and 0 to catch without; a missing toggle counts as off.
  NetAPI::CatchPet(toggle && toggle->IsOn() ? 1 : 0);
}

void PetCatchPanel::TellLine(int32_t line, const std::string& caption, const std::string& value,
                             std::function<void()> next) {
  CatchElement* element = parts_.lines[line].Get();
  if (!element) {
    // With the line, or further down its title, missing, next runs at once, so the story still
    // goes on towards End, where the button comes back.
    next();
    return;
  }
  ControlSteps::SetActive(&element->GetGameObject(), true);
  element->ShowData(caption, value);
  if (!element->title) {
    next();
    return;
  }
  // Runs in game time, on to the end even when the window closes meanwhile.
  engine::ui::Tween::TextTo(*element->title, caption, kLineSeconds).OnComplete(std::move(next));
}

void PetCatchPanel::ShowResult(int32_t eventId, int32_t result, const std::string& content) {
  HideLines();
  ControlSteps::SetActive(parts_.btnDone ? &parts_.btnDone->GetGameObject() : nullptr, false);
  // Stays 0 for every result but a caught pet, which skips both pet look-ups. GamePetProxy stores
  // the pet before it raises the catch event, so the name can be read here already.
  const int32_t petId = result == kCaughtPet ? AsInt(content) : 0;
  std::string name;
  if (const auto* pet = petId > 0 ? DataManager::Get<PetSvrData>(RecordKey::Int(petId)) : nullptr) {
    name = PetTeamRules::CatchName(*pet);
  }
  const auto* row = DataManager::Get<PetEventCsvData>(RecordKey::Int(eventId));
  if (!row) {
    engine::Log::Warning("PetDevelopWindow: no catch event row " + std::to_string(eventId));
    owner_.Windows().ShowTips(kNoEventText);
    return;
  }
  // The lines name the catch where the first line holds the mark.
  const bool named = row->resulttxt1.find(kNameMark) != std::string::npos;
  // Copied because the second and third line run after this method has returned. The lambdas
  // capture name, content and petId by value for the same reason.
  const std::string second = row->resulttxt2;
  const std::string third = row->resulttxt3;
  // The steps are built from the last to the first, since each one captures the step that follows
  // it.
  auto lineThree = [this, third, name, result, content, petId] {
    // The third line shows the name whether or not the first holds the mark. When neither a pet
    // nor items came, the name is empty.
    const std::string shown = result == kFoundItems ? FirstItemName(content) : name;
    TellLine(2, WithoutMark(third), shown, [this, petId] {
      // Looked up again by id, because three lines of 0.8 seconds have passed and the record may
      // have been removed or replaced meanwhile. The window gets a copy of its own.
      if (const auto* pet = petId > 0 ? DataManager::Get<PetSvrData>(RecordKey::Int(petId)) : nullptr) {
        owner_.Windows().OpenWindow(WindowID::PetInfoWindow, {std::make_shared<PetSvrData>(*pet)});
      }
      End();
    });
  };
  auto lineTwo = [this, second, third, name, named, lineThree = std::move(lineThree)] {
    // An empty second text ends the story after the first line, even when a third text exists.
    if (second.empty()) {
      End();
      return;
    }
    TellLine(1, WithoutMark(second), named ? name : "", [this, third, lineThree] {
      if (third.empty()) {
        End();
        return;
      }
      lineThree();
    });
  };
  // The mark is cut from the caption and the name goes along as a separate value: "Met {0} here"
  // becomes the caption "Met  here" beside the name.
  TellLine(0, WithoutMark(row->resulttxt1), named ? name : "", std::move(lineTwo));
}

void PetCatchPanel::End() {
  // GamePetProxy has already written the new count to the team record, but the page shows it only
  // now, when the story is over.
  ControlSteps::SetText(parts_.timesValue.Get(), CatchesLeftText());
  if (engine::ui::Toggle* toggle = parts_.toggle.Get()) toggle->SetIsOnWithoutNotify(GlobalData::GetUseJinghun() == 1);
  RefreshSoulStock();
  ControlSteps::SetActive(parts_.btnDone ? &parts_.btnDone->GetGameObject() : nullptr, true);
}
