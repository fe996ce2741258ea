#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/records/WildBossData.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class MonsterCsvData;
class MonsterElement;

// What a wild boss cell's tap calls on the window it lives in, which comes
// later than the cell: the window class derives from this and the cell finds
// it with WindowManager::GetWindow and a dynamic_cast. Main thread only.
class IBossChooser {
 public:
  virtual ~IBossChooser() = default;
  virtual void ShowChooseBoss(MonsterElement* boss) = 0;
};

// One boss cell ("UI/Element/c_MonsterElement"): the picture, level, name
// and HP bar of a wild boss, with its selection mark; or a plain monster of
// the monster table without any tap. Pooled and owned by the list of the
// window that shows it; main thread only.
class MonsterElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_MonsterElement";

  const MonsterCsvData* monsterCsvData = nullptr;
  // The wild boss shown; empty for a plain monster.
  std::shared_ptr<const WildBossData> WildBoss;

  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Level;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::GameObject> Select;
  engine::Handle<engine::GameObject> New;
  engine::Handle<engine::ui::Slider> Hp;
  engine::Handle<engine::ui::Button> button;

  MonsterElement() = default;
  MonsterElement(const MonsterElement& other) : Element(other) {}

  void OnCreate() override;
  // A boss without a god-slain row shows empty texts, an empty bar and no
  // picture.
  void ShowWildBoss(const WildBossData& wildBossData);
  // A monster id without a row shows empty texts and no picture.
  void ShowMonster(int32_t monsterId);
  void SetSelect(bool enble);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<MonsterElement>(*this);
  }

 private:
  void FindControls();
  void ShowFigure(const std::string* picture, const std::string& name, std::optional<int32_t> level);

  bool found_ = false;
};
