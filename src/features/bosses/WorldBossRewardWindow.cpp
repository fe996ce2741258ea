/*
 * Draws a reward table from configuration: two groups of three item slots and up to seven rank
 * rows with two reward lines. OnCreate binds the controls into parallel arrays, where one index
 * means the same slot or row in all of them. Each opening runs ShowWinData, which first resets the
 * texts and hides the slots and rows, then fills as many as the tables provide. The reset matters
 * because the window is kept between openings.
 */
#include "features/bosses/WorldBossRewardWindow.h"

#include <algorithm>
#include <string>

#include "app/StringUtil.h"
#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/tables/WorldBossRewardCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bosses/BossRules.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kOffset = "Center/WorldBossReward/List/scroll_RankElement/Viewport/Content/Offset/";

// A slot or line is the parent of its count text.
engine::GameObject* Holder(const engine::Handle<engine::ui::Text>& count) {
  if (!count) return nullptr;
  engine::Transform* parent = count->GetGameObject().GetTransform().Parent();
  return parent ? &parent->GetGameObject() : nullptr;
}

// An entry is an item id followed by a count: {5, 200} draws item 5 with the short form of 200. An
// entry without a count gets an empty text.
void ShowEntry(const std::vector<int32_t>& entry, engine::ui::Image* icon, engine::ui::Text* count) {
  if (entry.empty()) return;
  ControlSteps::ShowItemIcon(icon, entry[0]);
  ControlSteps::SetText(count, entry.size() > 1 ? StringUtil::ChangeNumSimStyle(entry[1]) : std::string());
}

}  // namespace

void WorldBossRewardWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  const std::string offset = kOffset;
  for (std::size_t n = 0; n < kSlots; ++n) {
    // The objects are named from 1, the arrays indexed from 0.
    const std::string slot = std::to_string(n + 1);
    joinIcon[n] = Bind<engine::ui::Image>(offset + "ParticipationReward/Reward/" + slot + "/Icon");
    joinVal[n] = Bind<engine::ui::Text>(offset + "ParticipationReward/Reward/" + slot + "/Value");
    killicon[n] = Bind<engine::ui::Image>(offset + "EndReward/Reward/" + slot + "/Icon");
    killval[n] = Bind<engine::ui::Text>(offset + "EndReward/Reward/" + slot + "/Value");
  }
  for (std::size_t n = 0; n < kRankRows; ++n) {
    const std::string row = offset + "RankReward/List/L" + std::to_string(n + 1);
    listRank[n] = Bind<engine::ui::Text>(row + "/Title");
    listIcon1[n] = Bind<engine::ui::Image>(row + "/Line/1/Icon");
    listVal1[n] = Bind<engine::ui::Text>(row + "/Line/1/Value");
    listIcon2[n] = Bind<engine::ui::Image>(row + "/Line/2/Icon");
    listVal2[n] = Bind<engine::ui::Text>(row + "/Line/2/Value");
  }
  btnClose = Bind<engine::ui::Button>("Center/WorldBossReward/Panel/btnClose");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("Mask"), [this] { Close(); });
}

void WorldBossRewardWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  ShowWinData();
}

void WorldBossRewardWindow::ShowSlots(int32_t constantId, std::array<engine::Handle<engine::ui::Image>, kSlots>& icons,
                                      std::array<engine::Handle<engine::ui::Text>, kSlots>& counts) {
  // All slots are hidden before the constant is read, so a missing or empty constant leaves the
  // group blank.
  for (std::size_t n = 0; n < kSlots; ++n) {
    ControlSteps::SetActive(Holder(counts[n]), false);
    ControlSteps::SetText(counts[n].Get(), "");
  }
  const std::optional<std::string> content = DialogData::ConstantText(constantId);
  if (!content || content->empty()) return;
  const std::vector<std::vector<int32_t>> entries = DataHelper::TranStringToIntArrayArray(*content);
  // Bounded by both sides: two entries leave the third slot hidden, and of five entries the last
  // two are not drawn.
  for (std::size_t n = 0; n < std::min(entries.size(), kSlots); ++n) {
    ControlSteps::SetActive(Holder(counts[n]), true);
    ShowEntry(entries[n], icons[n].Get(), counts[n].Get());
  }
}

void WorldBossRewardWindow::ShowWinData() {
  ShowSlots(BossRules::kParticipationRewardConstant, joinIcon, joinVal);
  ShowSlots(BossRules::kFinalBlowRewardConstant, killicon, killval);
  for (std::size_t n = 0; n < kRankRows; ++n) {
    // Hiding the row also hides its reward lines, so their own visibility need not be reset here;
    // it is set below for the rows that are shown.
    ControlSteps::SetActive(Holder(listRank[n]), false);
    ControlSteps::SetText(listRank[n].Get(), "");
    ControlSteps::SetText(listVal1[n].Get(), "");
    ControlSteps::SetText(listVal2[n].Get(), "");
  }
  const auto rows = DataManager::GetList<WorldBossRewardCsvData>();
  if (!rows) return;
  // Rows follow the order of the table's list, and those past the seventh are left out.
  for (std::size_t n = 0; n < std::min(rows->size(), kRankRows); ++n) {
    const WorldBossRewardCsvData& row = *(*rows)[n];
    ControlSteps::SetActive(Holder(listRank[n]), true);
    ControlSteps::SetText(listRank[n].Get(), BossRules::RewardTitle(row.upper, row.lower));
    // The row keeps its title but shows neither line. Both are switched off explicitly, since an
    // earlier opening may have left them on.
    if (row.reward.empty()) {
      ControlSteps::SetActive(Holder(listVal1[n]), false);
      ControlSteps::SetActive(Holder(listVal2[n]), false);
      continue;
    }
    ControlSteps::SetActive(Holder(listVal1[n]), true);
    ShowEntry(row.reward[0], listIcon1[n].Get(), listVal1[n].Get());
    // There are two lines per row, so a third reward in the table would not appear.
    const bool second = row.reward.size() > 1;
    ControlSteps::SetActive(Holder(listVal2[n]), second);
    if (second) ShowEntry(row.reward[1], listIcon2[n].Get(), listVal2[n].Get());
  }
}
