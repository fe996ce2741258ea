/*
 * Lets the player choose what to decompose and passes the chosen flags to a callback. Bind must
 * run before either Show method, since they fill and wire the controls it finds. Both Show methods
 * load the saved flags into the toggles and finish in WireDecompositionDone, whose handler reads
 * the toggles back on confirmation. The level filter takes another path: each arrow tap saves the
 * new index at once, without waiting for the confirm button.
 */
#include "ui/dialogs/PopupDecompositionView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "assets/SoundTypes.h"
#include "data/GlobalData.h"
#include "engine/Log.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr auto kLevelCount = static_cast<int32_t>(GlobalData::DecomposeLevel.size());

}  // namespace

void PopupDecompositionView::Bind(PanelBinder view) {
  parts_.close = view.Bind<engine::ui::Button>("Panel/btnClose");
  // The nodes are named from 1 while the array counts from 0, so toggles[0] is bound to
  // "Content/1/Toggle".
  for (size_t i = 0; i < parts_.toggles.size(); ++i) {
    parts_.toggles[i] = view.Bind<engine::ui::Toggle>("Content/" + std::to_string(i + 1) + "/Toggle");
  }
  parts_.level = view.Bind<engine::ui::Text>("Level/Number/Value");
  parts_.right = view.Bind<engine::ui::Button>("Level/BtnRight");
  parts_.left = view.Bind<engine::ui::Button>("Level/BtnLeft");
  parts_.done = view.Bind<engine::ui::Button>("grid_Btns/btn_Done");
  ControlSteps::Wire(parts_.close.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
}

void PopupDecompositionView::ShowDecomposition(DecomposeCallback callBack) {
  const DecomposeFlags saved = GlobalData::GetDecomposeSet();
  for (size_t i = 0; i < parts_.toggles.size(); ++i) {
    engine::ui::Toggle* toggle = parts_.toggles[i].Get();
    if (!toggle) continue;
    // ShowAutoDecomposition hides some of these same toggles, so each one is switched on again
    // here.
    toggle->GetGameObject().SetActive(true);
    toggle->SetIsOn(saved[i]);
  }
  int32_t index = GlobalData::GetDecomposeLv();
  // ShowLevelFilter indexes the level list without a check of its own, so a stored index outside
  // it is pulled to the nearest end first: -1 becomes 0.
  if (index < 0 || index >= kLevelCount) {
    engine::Log::Error("the saved decomposition level " + std::to_string(index) + " is outside the filter list");
    index = std::clamp(index, 0, kLevelCount - 1);
  }
  ShowLevelFilter(index);
  ControlSteps::Wire(parts_.right.Get(), owner_, eSEType::ui_Button01, [this] {
    // Past the last entry the filter wraps to the first. With four entries, index 3 goes to 0.
    ShowLevelFilter(decomposeLevel_ + 1 < kLevelCount ? decomposeLevel_ + 1 : 0);
    GlobalData::SetDecomposeLv(decomposeLevel_);
  });
  ControlSteps::Wire(parts_.left.Get(), owner_, eSEType::ui_Button01, [this] {
    // The mirror of the right arrow: index 0 wraps to the last entry.
    ShowLevelFilter(decomposeLevel_ > 0 ? decomposeLevel_ - 1 : kLevelCount - 1);
    GlobalData::SetDecomposeLv(decomposeLevel_);
  });
  WireDecompositionDone(std::move(callBack), true);
}

void PopupDecompositionView::ShowAutoDecomposition(DecomposeCallback callBack) {
  const DecomposeFlags saved = GlobalData::GetDecomposeSet();
  for (size_t i = 0; i < parts_.toggles.size(); ++i) {
    engine::ui::Toggle* toggle = parts_.toggles[i].Get();
    if (!toggle) continue;
    // The automatic decomposition offers only the first five choices.
    if (i >= 5) toggle->GetGameObject().SetActive(false);
    // Hidden toggles get their saved value too, because the confirm handler reads all of them,
    // shown or not.
    toggle->SetIsOn(saved[i]);
  }
  WireDecompositionDone(std::move(callBack), false);
}

void PopupDecompositionView::WireDecompositionDone(DecomposeCallback callBack, bool save) {
  ControlSteps::Wire(parts_.done.Get(), owner_, eSEType::ui_Button01,
                       [this, save, callBack = std::move(callBack)] {
                         // The close request comes before the callback, so callBack starts only
                         // after Close has returned.
                         owner_.Close();
                         // Starting from the saved flags lets a toggle that was not found keep its
                         // saved value instead of turning false.
                         DecomposeFlags flags = GlobalData::GetDecomposeSet();
                         for (size_t i = 0; i < flags.size(); ++i) {
                           if (const engine::ui::Toggle* toggle = parts_.toggles[i].Get()) {
                             flags[i] = toggle->IsOn();
                           }
                         }
                         if (save) GlobalData::SetDecomposeSet(flags);
                         if (callBack) callBack(flags);
                       });
}

// index must lie within DecomposeLevel. It is remembered for the arrow handlers, which step from
// it and then save it. A level of 0 reads as no limit; 20 would read "20级".
void PopupDecompositionView::ShowLevelFilter(int32_t index) {
  decomposeLevel_ = index;
  const int32_t level = GlobalData::DecomposeLevel[static_cast<size_t>(index)];
  ControlSteps::SetText(parts_.level.Get(), level == 0 ? "不限" : std::to_string(level) + "级");
}

