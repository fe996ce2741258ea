#pragma once

#include <array>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/equipment/TitleRules.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class TitleCsvData;

// One title row of the achievement window's title list: picture, coloured
// name, where it comes from, up to three buff texts and whether the player
// owns and wears it; a tap on an owned title not worn asks the server to
// wear it. Reads the store itself; made from "UI/Element/c_TitleElement" by
// the list that holds it and owned by its scene tree; main thread only.
class TitleElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_TitleElement";

  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> Desc;
  std::array<engine::Handle<engine::ui::Text>, TitleRules::kBuffTexts> listBuffAdd;
  engine::Handle<engine::GameObject> isEquip;
  engine::Handle<engine::GameObject> Unget;
  engine::Handle<engine::GameObject> Got;
  engine::Handle<engine::ui::Text> getTime;
  engine::Handle<engine::ui::Text> getTime1;
  engine::Handle<engine::ui::Button> btnEquip;
  const TitleCsvData* titleCsvData = nullptr;

  TitleElement() = default;

  void OnCreate() override;

  void ShowTitleData(const TitleCsvData& titleCsv);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  TitleElement(const TitleElement& other) : Element(other) {}

 private:
  void FindParts();

  bool found_ = false;
};
