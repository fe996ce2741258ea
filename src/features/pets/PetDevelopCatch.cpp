// The development window's catch panel (mode 7): the catch request and the
// story of its result, told a line at a time.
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
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetRules.h"
#include "features/pets/PetTeamRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kNoSoulText = 10089;
constexpr int32_t kSpendSoulText = 10095;
constexpr int32_t kKeepSoulText = 10096;
constexpr int32_t kNoCatchText = 10097;
constexpr int32_t kNoEventText = 10098;
constexpr const char* kFullText = "宠物数量已达上限";
// The result kind decides how the content text is read: for 1 it is a pet id, for 2 a reward text
// whose first item is named.
constexpr int32_t kCaughtPet = 1;
constexpr int32_t kFoundItems = 2;
constexpr int32_t kLines = 4;
// Each line of the story shows this long before the next.
constexpr float kLineSeconds = 0.8f;
constexpr std::string_view kNameMark = "{0}";

// Reads the leading digits, so "12x" gives 12. Empty text, text that does not start with a number
// and a number too large all leave the 0, which the callers take as no pet or no catches.
int32_t AsInt(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string WithoutMark(std::string text) {
  // The search goes on from where a mark was cut out: "a{0}b{0}" becomes "ab{0}" and then "ab".
  for (size_t at = text.find(kNameMark); at != std::string::npos; at = text.find(kNameMark, at)) {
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
  // For "12|3;15|1" the first entry is 12 and 3, and item 12 gives the name.
  const auto entries = DataHelper::TryTranStringToIntArrayArray(content);
  if (!entries || entries->empty() || entries->front().empty()) {
    engine::Log::Warning("PetDevelopWindow: catch items \"" + content + "\" name no item");
    return "";
  }
  const int32_t itemId = entries->front().front();
  const auto* row = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  if (!row) engine::Log::Warning("PetDevelopWindow: no item row " + std::to_string(itemId) + " for the catch story");
  return row ? row->Name : "";
}

// The team record's catches left, or the daily catches without the record.
std::string CatchesLeftText() {
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  if (!system) engine::Log::Error("PetDevelopWindow: no pet system row; the daily catches show as 0");
  // The fallback of 0 matters only without a team record; CatchOne then refuses with the tip for
  // no catches.
  return std::to_string(PetTeamRules::CatchesLeft(DataManager::Get<PetTeamData>(), system ? system->catchtime : 0));
}

}  // namespace

void PetDevelopWindow::BindCatch() {
  for (int32_t k = 1; k <= kLines; ++k) {
    // Node 1 goes to index 0, the index by which the story addresses its first line.
    catch_.lines[k - 1] = Bind<CatchElement>("Center/Catch/grid_CatchElement/c_CatchElement" + std::to_string(k));
  }
  catch_.slider = Bind<engine::ui::Slider>("Center/Catch/Slider");
  catch_.timesValue = Bind<engine::ui::Text>("Center/Catch/Cost/Times/Value");
  catch_.toolsValue = Bind<engine::ui::Text>("Center/Catch/Cost/Tools/Value");
  catch_.toggle = Bind<engine::ui::Toggle>("Center/Catch/Cost/Toggle");
  catch_.btnDone = Bind<engine::ui::Button>("Center/Catch/btn_Done");
}

// Runs before the panel is drawn, before a request and before a result, so no line of an earlier
// story is left beside a new one.
void PetDevelopWindow::HideCatchLines() {
  for (auto& line : catch_.lines) {
    ControlSteps::SetActive(line ? &line->GetGameObject() : nullptr, false);
  }
  if (engine::ui::Slider* slider = catch_.slider.Get()) slider->SetValue(0);
}

void PetDevelopWindow::RefreshSoulStock() {
  // Asks whether a stack exists, apart from the count shown. The toggle and the catch both decide
  // by this flag, so they refresh it first.
  soulStack_ = DataAPI::GetCsvItemId(PetRules::kSoulItem) != nullptr;
  ControlSteps::SetText(catch_.toolsValue.Get(),
                        PetTeamRules::SoulStockText(soulStack_, DataAPI::GetCsvItemCount(PetRules::kSoulItem)));
}

void PetDevelopWindow::ShowCatch() {
  HideCatchLines();
  ControlSteps::SetText(catch_.timesValue.Get(), CatchesLeftText());
  if (engine::ui::Toggle* toggle = catch_.toggle.Get()) {
    // Set without notifying, since drawing the saved choice must not run OnSoulToggle and show its
    // tip.
    toggle->SetIsOnWithoutNotify(GlobalData::GetUseJinghun() == 1);
    // The panel can be drawn many times on the same toggle; without this each drawing would add a
    // listener and one tap would be handled several times.
    toggle->OnValueChanged().RemoveAllListeners();
    toggle->OnValueChanged().AddListener([this](bool on) { OnSoulToggle(on); }, engine::Handle<engine::Object>(this));
  }
  RefreshSoulStock();
  ControlSteps::SetActive(catch_.btnDone ? &catch_.btnDone->GetGameObject() : nullptr, true);
  ControlSteps::Wire(catch_.btnDone.Get(), *this, eSEType::ui_Button01, [this] { CatchOne(); });
}

void PetDevelopWindow::OnSoulToggle(bool on) {
  if (!on) {
    GlobalData::SetUseJinghun(0);
    Windows().ShowTips(soulStack_ ? kKeepSoulText : kNoSoulText);
    return;
  }
  // The stock may have changed since the panel was drawn. The flag must be fresh before the toggle
  // is switched back, because the nested call picks its tip by it.
  RefreshSoulStock();
  if (soulStack_) {
    Windows().ShowTips(kSpendSoulText);
    GlobalData::SetUseJinghun(1);
    return;
  }
  // Switched back off, which tells that no soul item is held.
  if (engine::ui::Toggle* toggle = catch_.toggle.Get()) toggle->SetIsOn(false);
  // Stored here too, so the choice goes back to 0 even when the toggle is gone.
  GlobalData::SetUseJinghun(0);
}

// The checks run in order: soul stock, catches left, then room for another pet. Only when all have
// passed are the lines cleared and the request sent.
void PetDevelopWindow::CatchOne() {
  RefreshSoulStock();
  engine::ui::Toggle* toggle = catch_.toggle.Get();
  if (toggle && toggle->IsOn() && !soulStack_) {
    // A missing soul item does not refuse the catch; it only goes on without one.
    toggle->SetIsOn(false);
    GlobalData::SetUseJinghun(0);
  }
  // The number is read back from the label, so the label must hold the plain number
  // CatchesLeftText wrote. A missing label reads as 0 and refuses.
  if (AsInt(catch_.timesValue ? catch_.timesValue->GetText() : "") <= 0) {
    Windows().ShowTips(kNoCatchText);
    return;
  }
  if (StoredPetCount() >= static_cast<size_t>(PetRules::kPetLimit)) {
    Windows().ShowTips(kFullText);
    return;
  }
  HideCatchLines();
  // Hidden before the request goes out, so a second tap cannot send another; CatchEnd shows it
  // again.
  ControlSteps::SetActive(catch_.btnDone ? &catch_.btnDone->GetGameObject() : nullptr, false);
  NetAPI::CatchPet(toggle && toggle->IsOn() ? 1 : 0);
}

// Shows one line and calls next when its text has run. When the element or its title is missing,
// next runs at once, so the story still reaches its end. The index is not checked and must lie
// within 0 to 3.
void PetDevelopWindow::TellCatchLine(int32_t line, const std::string& caption, const std::string& value,
                                     std::function<void()> next) {
  CatchElement* element = catch_.lines[line].Get();
  if (!element) {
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

// Builds the story backwards as nested callbacks: the first line's end starts lineTwo, which
// starts lineThree, and whichever finds no further text calls CatchEnd.
void PetDevelopWindow::ShowCatchResult(int32_t eventId, int32_t result, const std::string& content) {
  HideCatchLines();
  ControlSteps::SetActive(catch_.btnDone ? &catch_.btnDone->GetGameObject() : nullptr, false);
  // Stays 0 for other kinds, which turns off both pet look-ups below.
  const int32_t petId = result == kCaughtPet ? AsInt(content) : 0;
  std::string name;
  if (const auto* pet = petId > 0 ? DataManager::Get<PetSvrData>(RecordKey::Int(petId)) : nullptr) {
    name = PetTeamRules::CatchName(*pet);
  }
  const auto* row = DataManager::Get<PetEventCsvData>(RecordKey::Int(eventId));
  if (!row) {
    engine::Log::Warning("PetDevelopWindow: no catch event row " + std::to_string(eventId));
    Windows().ShowTips(kNoEventText);
    return;
  }
  // The lines name the catch where the first line holds the mark.
  const bool named = row->resulttxt1.find(kNameMark) != std::string::npos;
  // Copied, as the callbacks run after this method has returned and carry their own strings.
  const std::string second = row->resulttxt2;
  const std::string third = row->resulttxt3;
  auto lineThree = [this, third, name, result, content, petId] {
    // The third line shows its value whether or not the first holds the mark, unlike the first
    // two.
    const std::string shown = result == kFoundItems ? FirstItemName(content) : name;
    TellCatchLine(2, WithoutMark(third), shown, [this, petId] {
      // Looked up again by id instead of keeping the pointer, since the record may have changed or
      // gone while the lines ran. The info window gets its own copy.
      if (const auto* pet = petId > 0 ? DataManager::Get<PetSvrData>(RecordKey::Int(petId)) : nullptr) {
        Windows().OpenWindow(WindowID::PetInfoWindow, {std::make_shared<PetSvrData>(*pet)});
      }
      CatchEnd();
    });
  };
  auto lineTwo = [this, second, third, name, named, lineThree = std::move(lineThree)] {
    // An empty second text ends the story after one line, even if a third text exists.
    if (second.empty()) {
      CatchEnd();
      return;
    }
    TellCatchLine(1, WithoutMark(second), named ? name : "", [this, third, lineThree] {
      if (third.empty()) {
        CatchEnd();
        return;
      }
      lineThree();
    });
  };
  // With "Caught {0}" and the name "Momo" the caption is "Caught " and the value "Momo"; without
  // the mark the value stays empty.
  TellCatchLine(0, WithoutMark(row->resulttxt1), named ? name : "", std::move(lineTwo));
}

// Brings the controls back after the story: the catches left and the soul stock are read again,
// the toggle follows the stored choice without a tip, and the button returns for the next catch.
void PetDevelopWindow::CatchEnd() {
  ControlSteps::SetText(catch_.timesValue.Get(), CatchesLeftText());
  if (engine::ui::Toggle* toggle = catch_.toggle.Get()) toggle->SetIsOnWithoutNotify(GlobalData::GetUseJinghun() == 1);
  RefreshSoulStock();
  ControlSteps::SetActive(catch_.btnDone ? &catch_.btnDone->GetGameObject() : nullptr, true);
}
