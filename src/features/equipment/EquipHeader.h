#pragma once

class EquipSvrData;
class PropElement;
namespace engine::ui {
class Text;
}

// The head of every view of one piece: its icon, its name in the quality's
// colour with the deify level in brackets from level 1, and its slot text.
// Stateless; main thread.
namespace EquipHeader {

void Show(const EquipSvrData& piece, PropElement* icon, engine::ui::Text* name, engine::ui::Text* slot);

}  // namespace EquipHeader
