#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class SingleDataElement;
class SkinCsvData;

// One skin: its picture, name, level and up to three buff lines, with the
// wardrobe's wear button and its worn and not-owned marks. Made from
// "UI/Element/c_SkinElement" by the wardrobe (a row per skin) and by the
// item popup (the preview of a skin item). Both draw the deify picture and
// buffs once the player's deify level is above 0; neither redraws by itself.
// Its parts are found when it is first active, so a holder shows it before
// drawing it. Owned by the scene tree of its window; main thread only.
class SkinElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_SkinElement";

  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> Level;
  std::vector<engine::Handle<SingleDataElement>> listAttribute;
  engine::Handle<engine::ui::Button> btnEquip;
  engine::Handle<engine::GameObject> select;
  engine::Handle<engine::GameObject> Lock;
  engine::Handle<engine::GameObject> Equiped;
  const SkinCsvData* skinCsvData = nullptr;

  SkinElement() = default;

  void OnCreate() override;

  // A wardrobe row: owned skins show whether they are worn and, when not,
  // the button that wears them; the others show the lock.
  void ShowSkin(const SkinCsvData& skinCsv);
  // A preview of the row, whatever the player owns: no wear button and no
  // marks; the selection mark is left as the holder laid it out.
  void ShowSkinInfo(const SkinCsvData& skinCsv);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  SkinElement(const SkinElement& other) : Element(other) {}

 private:
  void ShowCommon(const SkinCsvData& skinCsv);
  void ClearWear();
};
