#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/pets/PetElement.h"
#include "support/PictureLooks.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/Element.h"

namespace e2e {

// The rows of one list that a player cannot tell apart: the shown children
// of one parent that each hold a list item (Element), compared by what they
// draw. Two rows are refused when
// - their pictures, one by one, look alike while naming other sprites (two
//   things drawn alike), or
// - they look wholly the same, pictures and texts, though each names a thing
//   of its own (a row, not a bare item or pet cell, which may show two of
//   one thing).
// Rows without a picture (empty slots) are never refused. Each refusal
// names the two rows' paths and their sprites.
class RowsAlike {
 public:
  [[nodiscard]] std::vector<std::string> Of(const engine::GameObject& root) {
    std::vector<std::string> refused;
    Walk(root, root.Name(), refused);
    return refused;
  }

 private:
  struct Row {
    std::string path;
    std::vector<const engine::Sprite*> sprites;
    std::vector<std::string> texts;
    bool cell = false;
  };

  static void Draws(const engine::GameObject& object, Row& row) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto* image : object.GetComponents<engine::ui::Image>()) {
      const engine::Sprite* sprite = image->ActiveSprite();
      if (image->IsActiveAndEnabled() && sprite && !sprite->IsPlaceholder() && image->GetColor().a > 0) row.sprites.push_back(sprite);
    }
    for (const auto* text : object.GetComponents<engine::ui::Text>()) {
      if (text->IsActiveAndEnabled() && !text->GetText().empty()) row.texts.push_back(text->PlainText());
    }
    const engine::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) Draws(transform.GetChild(i)->GetGameObject(), row);
  }

  void Compare(const Row& a, const Row& b, std::vector<std::string>& refused) {
    if (a.sprites.empty() || a.sprites.size() != b.sprites.size()) return;
    bool otherSprites = false;
    float nearest = 0;
    for (size_t i = 0; i < a.sprites.size(); ++i) {
      if (a.sprites[i] == b.sprites[i]) continue;
      const auto* lookA = looks_.LookOf(*a.sprites[i]);
      const auto* lookB = looks_.LookOf(*b.sprites[i]);
      const auto* shapeA = looks_.ShapeOf(*a.sprites[i]);
      const auto* shapeB = looks_.ShapeOf(*b.sprites[i]);
      if (!lookA || !lookB || !shapeA || !shapeB) return;
      // One picture: one shape in one colour. One shape in another colour is
      // one thing at another grade.
      const float shape = testsupport::PictureLooks::ShapeDistance(*shapeA, *shapeB);
      if (shape >= testsupport::PictureLooks::kSameShape || !testsupport::PictureLooks::Alike(*lookA, *lookB)) return;
      otherSprites = true;
      nearest = std::max(nearest, shape);
    }
    const bool wholly = !otherSprites && a.texts == b.texts && !a.texts.empty() && !a.cell && !b.cell;
    if (!otherSprites && !wholly) return;
    std::string names;
    for (size_t i = 0; i < a.sprites.size(); ++i) {
      if (a.sprites[i] == b.sprites[i]) continue;
      names += " " + a.sprites[i]->Path() + "~" + b.sprites[i]->Path();
    }
    refused.push_back(a.path + " and " + b.path + (otherSprites ? " draw alike (" + std::to_string(nearest) + "):" + names : " look wholly the same"));
  }

  void Walk(const engine::GameObject& object, const std::string& path, std::vector<std::string>& refused) {
    if (!object.ActiveInHierarchy()) return;
    const engine::Transform& transform = object.GetTransform();
    std::vector<Row> rows;
    for (int i = 0; i < transform.ChildCount(); ++i) {
      const engine::GameObject& child = transform.GetChild(i)->GetGameObject();
      const std::string childPath = path + "/" + child.Name();
      Walk(child, childPath, refused);
      const Element* item = child.ActiveInHierarchy() ? child.GetComponentInChildren<Element>() : nullptr;
      if (!item) continue;
      Row row;
      row.path = childPath;
      row.cell = dynamic_cast<const PropElement*>(item) || dynamic_cast<const PetElement*>(item);
      Draws(child, row);
      rows.push_back(std::move(row));
    }
    if (rows.size() < 2) return;
    for (size_t i = 0; i < rows.size(); ++i) {
      for (size_t j = i + 1; j < rows.size(); ++j) Compare(rows[i], rows[j], refused);
    }
  }

  testsupport::PictureLooks looks_;
};

}  // namespace e2e
