#pragma once

#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The preview of a development's result and its request button, as the
// feed-and-free and the fusion-and-swallow panels' templates both lay them
// out ("Result/Content/Title|Value|Range", "btn_Done" and its label). Each of
// those panels binds its own (PetDevelopParts::BindResult).
struct PetResultBox {
  engine::Handle<engine::ui::Text> title;
  engine::Handle<engine::ui::Text> value;
  engine::Handle<engine::ui::Text> range;
  engine::Handle<engine::ui::Button> done;
  engine::Handle<engine::ui::Text> doneLabel;
};
