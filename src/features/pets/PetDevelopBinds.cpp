// The development window binds its panels' controls when it is made.
#include <string>

#include "assets/SoundTypes.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/pets/CatchElement.h"
#include "features/pets/PetDevelopParts.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/ScrollListView.h"
#include "ui/windows/ControlSteps.h"

using PetDevelopParts::MakeCell;

// Fills the bag's controls with paths counted from the window's root, so each repeats
// "Center/PetBag". The close listener captures the window and reaches the bag through its member.
void PetDevelopWindow::BindBag() {
  PetDevelopBag::Parts& parts = bag_.Controls();
  parts.holder = BindObject("Center/PetBag");
  parts.title = Bind<engine::ui::Text>("Center/PetBag/Panel/Title/txt_Title");
  parts.scroll = Bind<ScrollListView>("Center/PetBag/scroll_PetElement");
  parts.content = Bind<engine::RectTransform>("Center/PetBag/scroll_PetElement/Viewport/Content");
  ControlSteps::Wire(Bind<engine::ui::Button>("Center/PetBag/Panel/btn_Close"), *this, eSEType::ui_Button03,
                     [this] { bag_.Hide(); });
}

// Fills the result block that the feed and smelt panels have in common. The prefix must end in a
// slash, as the parts are simply appended: "Center/FeedFree/" gives
// "Center/FeedFree/Result/Content/Title".
void PetDevelopWindow::BindResult(PetResultBox& box, const std::string& panel) {
  box.title = Bind<engine::ui::Text>(panel + "Result/Content/Title");
  box.value = Bind<engine::ui::Text>(panel + "Result/Content/Value");
  box.range = Bind<engine::ui::Text>(panel + "Result/Content/Range");
  box.done = Bind<engine::ui::Button>(panel + "btn_Done");
  box.doneLabel = Bind<engine::ui::Text>(panel + "btn_Done/Animator/Text");
}

// Most controls are looked up by path, while the pet and item cells come from MakeCell, which gets
// the holder object, the cell class's template path and a name.
void PetDevelopWindow::BindFeedFree() {
  const std::string p = "Center/FeedFree/";
  PetFeedFreePanel::Parts& parts = feedFree_.Controls();
  parts.btnClose = Bind<engine::ui::Button>(p + "Panel/btn_Close");
  parts.title = Bind<engine::ui::Text>(p + "Panel/Title/txt_Title");
  parts.arrow = BindObject(p + "grid_Icons/Middle/img_Arrow");
  parts.arrowR = BindObject(p + "grid_Icons/Middle/img_ArrowR");
  parts.pet = MakeCell<PetElement>(BindObject(p + "grid_Icons/Left"), PetElement::kTemplatePath, "c_PetElement");
  parts.item = MakeCell<PropElement>(BindObject(p + "grid_Icons/Right"), PropElement::kTemplatePath, "c_PropElement");
  // The tip and the empty-slot button sit in the same holder as the item cell, so hiding the cell
  // alone leaves them as they are.
  parts.itemTip = Bind<engine::ui::Text>(p + "grid_Icons/Right/txt_Tip");
  parts.btnNone = Bind<engine::ui::Button>(p + "grid_Icons/Right/btn_None");
  // Passes on the same prefix, which already ends in the slash BindResult relies on.
  BindResult(parts.result, p);
}

// Follows the feed panel's layout, but both sides hold a pet cell: the developed pet on the left,
// the material pet on the right. The two cells share a name and are told apart by their holders.
void PetDevelopWindow::BindSmeltSwallow() {
  const std::string p = "Center/SmeltSwallow/";
  PetSmeltSwallowPanel::Parts& parts = smeltSwallow_.Controls();
  parts.title = Bind<engine::ui::Text>(p + "Panel/Title/txt_Title");
  parts.pet = MakeCell<PetElement>(BindObject(p + "grid_Icons/Left"), PetElement::kTemplatePath, "c_PetElement");
  parts.btnNone = Bind<engine::ui::Button>(p + "grid_Icons/Right/btn_None");
  parts.materialTip = Bind<engine::ui::Text>(p + "grid_Icons/Right/txt_Tip");
  // Made after the empty slot, so it lies above it while shown.
  parts.material =
      MakeCell<PetElement>(BindObject(p + "grid_Icons/Right"), PetElement::kTemplatePath, "c_PetElement");
  // Lies beside the "Content" node that BindResult reads, so the tips can be switched without
  // touching the result texts.
  parts.resultTips = BindObject(p + "Result/Tips");
  parts.cost = Bind<engine::ui::Text>(p + "Cost/Value");
  BindResult(parts.result, p);
}

void PetDevelopWindow::BindTeams() {
  PetTeamPanel::Parts& parts = teams_.Controls();
  // Takes the holder's path without a trailing slash, unlike the prefixes above, because it adds
  // "/btn_None" itself and also binds the holder under the bare path.
  const auto bindSlot = [this](PetTeamPanel::Slot& slot, const std::string& holderPath) {
    slot.btnNone = Bind<engine::ui::Button>(holderPath + "/btn_None");
    // Drawn over the empty-slot button, which shows while the cell is hidden.
    slot.cell = MakeCell<PetElement>(BindObject(holderPath), PetElement::kTemplatePath, "c_PetElement");
  };
  bindSlot(parts.main, "Center/Battle/IconMain");
  // The nodes are named from 1 and the arrays count from 0, so node "1" fills index 0. One loop
  // serves assistants, explorers and sums, so all three arrays need at least kSlots entries.
  for (int32_t k = 1; k <= PetTeamPanel::kSlots; ++k) {
    bindSlot(parts.assistants[k - 1], "Center/Battle/grid_IconAssistant/" + std::to_string(k));
    bindSlot(parts.explorers[k - 1], "Center/Explore/grid_Icons/" + std::to_string(k));
    // The sums have a grid of their own; the number in the path is a sum's place, not an
    // explorer's slot.
    parts.sums[k - 1] = Bind<engine::ui::Text>("Center/Explore/grid_Attribute/" + std::to_string(k) + "/Value");
  }
  // The time block is bound as an object apart from its text, so the whole block can be switched
  // while the text is written separately.
  parts.time = BindObject("Center/Explore/Time");
  parts.timeValue = Bind<engine::ui::Text>("Center/Explore/Time/Value");
  parts.btnDone = Bind<engine::ui::Button>("Center/Explore/btn_Done");
  // The picture and label sit below the button's "Animator" child and are bound on their own,
  // which lets them change without replacing the button.
  parts.btnDoneImage = Bind<engine::ui::Image>("Center/Explore/btn_Done/Animator/Image");
  parts.btnDoneLabel = Bind<engine::ui::Text>("Center/Explore/btn_Done/Animator/Text");
}

void PetDevelopWindow::BindCatch() {
  PetCatchPanel::Parts& parts = catch_.Controls();
  for (int32_t k = 1; k <= PetCatchPanel::kLines; ++k) {
    // With four lines this binds "c_CatchElement1" to "c_CatchElement4" into indexes 0 to 3.
    parts.lines[k - 1] = Bind<CatchElement>("Center/Catch/grid_CatchElement/c_CatchElement" + std::to_string(k));
  }
  parts.slider = Bind<engine::ui::Slider>("Center/Catch/Slider");
  parts.timesValue = Bind<engine::ui::Text>("Center/Catch/Cost/Times/Value");
  parts.toolsValue = Bind<engine::ui::Text>("Center/Catch/Cost/Tools/Value");
  parts.toggle = Bind<engine::ui::Toggle>("Center/Catch/Cost/Toggle");
  parts.btnDone = Bind<engine::ui::Button>("Center/Catch/btn_Done");
}
