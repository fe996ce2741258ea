#pragma once

#include <array>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/dialogs/ePopupType.h"

class PanelBinder;
class Window;

// The controls of each view of the popup, found once when the popup is made
// by the view that owns them; paths are relative to the view node under
// "Center". Also the steps the views share to bind and wire them.
namespace PopupViews {

template <typename T>
using H = engine::Handle<T>;

// "btnGrid/btnOk" and "btnGrid/btnNo" with their captions "Animator/Text".
struct Buttons {
  H<engine::ui::Button> ok;
  H<engine::ui::Button> no;
  H<engine::ui::Text> okCaption;
  H<engine::ui::Text> noCaption;
};

// The buttons of the view below panel; the cancel button and the captions
// where the view has them.
Buttons BindButtons(PanelBinder& panel, bool withCancel, bool withCaptions);
// Confirm: the confirming sound, close, then the action. Cancel: the
// cancelling sound, the action, then close.
void WireConfirm(const H<engine::ui::Button>& button, Window& owner, Action action);
void WireCancel(const H<engine::ui::Button>& button, Window& owner, Action action);

// The one- and two-button texts.
struct TextDialog {
  H<engine::ui::Text> content;
  Buttons buttons;
};

struct GotItems {
  H<engine::RectTransform> box;
  H<engine::RectTransform> content;
};

struct Decomposition {
  H<engine::ui::Button> close;
  std::array<H<engine::ui::Toggle>, 7> toggles;
  H<engine::ui::Text> level;
  H<engine::ui::Button> right;
  H<engine::ui::Button> left;
  H<engine::ui::Button> done;
};

struct Reborn {
  H<engine::ui::Text> question;
  H<engine::ui::Text> usesLeft;
  H<engine::ui::Text> price;
  Buttons buttons;
};

// "Cost/Cost1" or "Cost/Cost2": a value, an icon and (the second) a title.
struct PriceLine {
  H<engine::GameObject> node;
  H<engine::ui::Text> value;
  H<engine::ui::Image> icon;
  H<engine::ui::Text> title;
};

struct Adventure {
  H<engine::ui::Text> question;
  H<engine::ui::Text> heading;
  PriceLine first;
  PriceLine second;
  Buttons buttons;
};

// The achievement and title cards.
struct Card {
  H<engine::ui::Image> icon;
  H<engine::ui::Text> title;
  H<engine::ui::Button> close;
};

struct Offline {
  H<engine::ui::Button> ok;
  H<engine::ui::Button> no;
  H<engine::ui::Text> expMinutes;
  H<engine::ui::Text> coinMinutes;
  H<engine::ui::Text> exp;
  H<engine::ui::Text> coin;
};

struct Question {
  H<engine::ui::Text> topic;
  std::array<H<engine::ui::Button>, 4> answers;
  std::array<H<engine::ui::Text>, 4> answerTexts;
};

}  // namespace PopupViews
