/*
 * Fills one kill history row from a ranking entry and makes a tap ask the server for that player's
 * details. The controls are looked up once per row, on creation or at the first draw, whichever
 * comes first.
 */
#include "features/bosses/FieldBossHistoryElement.h"

#include "data/DataHelperTime.h"
#include "engine/ui/Selectable.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

void FieldBossHistoryElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void FieldBossHistoryElement::FindControls() {
  if (found_) return;
  found_ = true;
  const RankRowView::Lookup lookup = [this](std::string_view path) { return BindObject(path); };
  Other.Find(lookup, "offset/Other", false);
  MyRank.Find(lookup, "offset/Mine", false);
  if (engine::GameObject* mark = BindObject("offset/Mask")) Self = mark;
  button = GetGameObject().GetComponent<engine::ui::Button>();
  // A template without a Button gets one here, so the row can still be tapped.
  if (!button) button = &GetGameObject().AddComponent<engine::ui::Button>();
}

void FieldBossHistoryElement::ShowWildBoss(const RankInfoData& rankInfo) {
  FindControls();
  // Kept because the tap handler reads it later, when it fires.
  rankInfoData = rankInfo;
  RankRowView& view = RankRowViews::Choose(Other, MyRank, Self.Get(), rankInfo.IsSelf);
  // The score of a kill history entry is the time of the kill.
  RankRowViews::ShowPlayer(view, rankInfo, DataHelper::TransDateTimeToEmailTime(rankInfo.rankVal, true));
  ControlSteps::Wire(button.Get(), *this, eSEType::ui_Button01,
                     [this] { NetAPI::RankDetail(rankInfoData.roleId, rankInfoData.serverId); });
}
