#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}  // namespace engine::ui
class EquipCsvData;
class EquipSvrData;
class ItemCsvData;
class PropElement;

// The drawing steps every kind of item cell shares: the quality frame, the
// pictures (a name the atlas lacks shows the template's picture), stars,
// grade marks, gem slots, the suit glow and the corner texts. The cell owns
// it and hands it the parts it found; the face draws on the cell's parts.
// Main thread.
class PropCellFace {
 public:
  struct Parts {
    engine::GameObject* offset = nullptr;
    std::vector<engine::ui::Image*> gemImages;
  };

  explicit PropCellFace(PropElement& owner) : owner_(owner) {}
  PropCellFace(const PropCellFace&) = delete;
  PropCellFace& operator=(const PropCellFace&) = delete;

  // Takes the parts and remembers the template's pictures of the cell's images.
  void Bind(Parts parts);

  static void SetShown(engine::GameObject* object, bool shown);
  static void SetShown(engine::ui::Image* image, bool shown);
  void SetPicture(engine::ui::Image* image, const std::string& atlas, std::string_view name);
  void ShowQualityFrame(int32_t quality);
  // A suit piece's frame, else the quality's.
  void ShowEquipFrame(const EquipCsvData* row, int32_t quality);
  void ShowStars(int32_t quality, int32_t equiptype, int32_t star);
  void HideStars();
  void ShowEnchantLv(int32_t lv);
  void ShowGems(const EquipSvrData& piece);
  void HideGems();
  void HideSuitEffect();
  void ShowSuitEffect();
  void SetRbText(std::string text);
  void SetRbColor(engine::Color color);
  void SetRtText(std::string text);
  void ShowLevelText(const EquipCsvData* row, int32_t level);
  void ApplyLevelColor(const EquipCsvData* row, int32_t level);
  void ShowItemPicture(const ItemCsvData* row);
  // The picture of the cell's item row already looked up, without stars,
  // grade, marks or corner texts; logs a missing row under the operation's name.
  void ShowPlainItemFace(std::string_view operation, int32_t itemCsvId);

 private:
  PropElement& owner_;
  std::vector<engine::ui::Image*> gemImages_;
  engine::GameObject* offset_ = nullptr;
  // The pictures the template gave each image, shown for a missing sprite.
  std::vector<std::pair<const engine::ui::Image*, const engine::Sprite*>> templatePictures_;
};
