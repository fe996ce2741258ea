/*
 * Shows the summed buffs of the owned titles, one line per attribute. OnCreate reads each line's
 * attribute id from its object name and keeps the lines by id; ShowWinData then sets them all to 0
 * and writes the totals over that. The template thus decides which attributes appear.
 */
#include "features/equipment/TitleAttributeWindow.h"

#include <charconv>
#include <string>
#include <string_view>

#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/TitleRules.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr std::string_view kLineName = "single";

// The attribute id a line's name carries once "single" is taken out.
std::optional<int32_t> AttributeOfLine(std::string name) {
  // "single12" becomes "12" and yields 12. The word may stand anywhere in the name.
  const std::size_t at = name.find(kLineName);
  if (at == std::string::npos) return std::nullopt;
  name.erase(at, kLineName.size());
  int32_t id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  // The number must use up the whole rest: "single12a" stops at the "a", and a bare "single"
  // leaves nothing to parse, so both give no id.
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return id;
}

}  // namespace

void TitleAttributeWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  ControlSteps::Wire(Bind<engine::ui::Button>("TitleAttribute/btnClose"), *this, eSEType::ui_Button03,
                     [this] { Close(); });
  dicAttribute.clear();
  engine::GameObject* lines = BindObject(kLinesPath);
  if (!lines) return;
  engine::Transform& parent = lines->GetTransform();
  for (int index = 0; index < parent.ChildCount(); ++index) {
    engine::GameObject& child = parent.GetChild(index)->GetGameObject();
    // Other children are passed over silently; only one that has the word in its name but no
    // usable id or component is logged.
    if (child.Name().find(kLineName) == std::string::npos) continue;
    const std::optional<int32_t> attribute = AttributeOfLine(child.Name());
    auto* line = child.GetComponent<SingleDataElement>();
    if (!attribute || !line) {
      engine::Log::Error("TitleAttributeWindow: line \"" + child.Name() + "\" names no attribute line; it is left out");
      continue;
    }
    dicAttribute[*attribute] = line;
  }
}

void TitleAttributeWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  ShowWinData();
}

void TitleAttributeWindow::ShowWinData() {
  // The totals hold only attributes that some title raises, so without this pass a line could keep
  // its value from an earlier opening.
  for (const auto& [attribute, line] : dicAttribute) {
    if (line) line->ShowData(attribute, 0);
  }
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  for (const auto& [attribute, total] : TitleRules::Totals(*user)) {
    const auto line = dicAttribute.find(attribute);
    // An attribute without a line is dropped; find is used so that the lookup adds no empty entry
    // to the map.
    if (line != dicAttribute.end() && line->second) line->second->ShowData(attribute, total);
  }
}
