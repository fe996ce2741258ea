/*
 * Draws one demon stage row into a pooled cell and turns its challenge button into a begin
 * request. ShowBoss keeps the row's address and OnChallenge reads it later, so the button does
 * nothing until a row has been shown. Selection goes through BossWindow, which can reach the
 * sibling cells.
 */
#include "features/stages/BossElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stages/BossListRules.h"
#include "features/stages/DungeonEntry.h"
#include "features/stages/BossWindow.h"
#include "app/Localization.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

void BossElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void BossElement::FindControls() {
  // OnCreate and ShowBoss both come here; the flag lets whichever runs first bind and wire the
  // controls, and the other do nothing.
  if (found_) return;
  found_ = true;
  Icon = Bind<engine::ui::Image>("Icon");
  Name = Bind<engine::ui::Text>("Name");
  Select = BindObject("Select");
  btnDone = Bind<engine::ui::Button>("btnDone");
  dropGrid = Bind<engine::RectTransform>("dropGrid");
  engine::GameObject& root = GetGameObject();
  auto* tap = root.GetComponent<engine::ui::Button>();
  ControlSteps::Wire(tap ? tap : &root.AddComponent<engine::ui::Button>(), *this, eSEType::ui_Button01, [this] {
    // The window's reset clears this cell's mark too, so the mark has to be set after it.
    if (auto* window = Windows().Find<BossWindow>(WindowID::BossWindow)) {
      window->ResetBossSelect();
    }
    SetSelect(true);
  });
  ControlSteps::Wire(btnDone.Get(), *this, eSEType::ui_Button01, [this] { OnChallenge(); });
}

void BossElement::SetSelect(bool shown) { ControlSteps::SetActive(Select.Get(), shown); }

void BossElement::ShowBoss(const StageCsvData& row) {
  FindControls();
  stageCsv = &row;
  // A row without a drop preview leaves the cells as they were.
  if (!row.droppreview.empty() && dropGrid) {
    // With five previews cells 0 to 2 are filled; with two, cells 0 and 1 are, and HideFrom gets
    // 2.
    const std::size_t shown = std::min<std::size_t>(row.droppreview.size(), BossListRules::kDemonDrops);
    for (std::size_t i = 0; i < shown; ++i) {
      if (PropElement* cell = listDrop.Show(i, dropGrid.Get())) {
        cell->ShowGetDrop(row.droppreview[i], 0, 0, {.showinfo = true});
      }
    }
    listDrop.HideFrom(shown);
  }
  // The first monster stands for the boss. Without one, picture and name are emptied so that a
  // reused cell doesn't show the previous boss.
  const MonsterCsvData* boss =
      row.monster.empty() ? nullptr : DataManager::Get<MonsterCsvData>(RecordKey::Int(row.monster.front()));
  if (engine::ui::Image* icon = Icon.Get()) {
    icon->SetSprite(boss ? ResourceManager::GetSingleton()->Load<engine::Sprite>(kPictureFolder + boss->sIcon) : nullptr);
  }
  ControlSteps::SetText(Name.Get(),
                        boss ? boss->Name + " <color=#4CFF51>" + std::to_string(boss->level) + "级</color>" : "");
}

void BossElement::OnChallenge() {
  if (!stageCsv) return;
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Demon));
  const int32_t limit = DialogData::ConstantIntOr(kDailyConstant, BossListRules::kDefaultDemonLimit);
  // The count comes before the tickets: at a limit of 10, a record with 9 goes on and one with 10
  // stops here.
  if (BossListRules::DemonLimitReached(record, limit)) {
    Windows().ShowTips(DungeonEntry::kNoneLeftText);
    return;
  }
  const ItemSvrData* stack = DataAPI::GetCsvItemId(DungeonEntry::TicketOf(*stageCsv));
  // Holding exactly the entry price is enough; no stack at all counts as too few.
  if (stack && stack->Count >= DungeonEntry::TicketsPerEntry(*stageCsv)) return NetAPI::BeginDemon(stageCsv->Id);
  DungeonEntry::ShowNotEnough(*stageCsv);
}
