#include "battle/result/RewardIconPool.h"

#include <string>

#include "assets/ResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "ui/icon/PropElement.h"

PropElement* RewardIconPool::Show(size_t index, engine::RectTransform* content) {
  PropElement* cell = index < cells_.size() ? cells_[index].Get() : nullptr;
  if (!cell) {
    const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(PropElement::kTemplatePath);
    if (!source || !content) {
      engine::Log::Error(owner_ + ": no reward icon can be made from \"" + PropElement::kTemplatePath +
                         "\"; the reward entry is not shown");
      return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(*source, content);
    object.GetTransform().SetLocalScale({1, 1, 1});
    object.GetTransform().SetLocalPosition({0, 0, 0});
    cell = object.GetComponent<PropElement>();
    if (!cell) cell = &object.AddComponent<PropElement>();
    // A pooled cell that was destroyed is replaced in its place.
    if (index < cells_.size()) {
      cells_[index] = cell;
    } else {
      cells_.emplace_back(cell);
    }
  }
  cell->CachedGameObject().SetActive(true);
  return cell;
}

void RewardIconPool::HideAll() { HideFrom(0); }

void RewardIconPool::HideFrom(size_t index) {
  for (size_t i = index; i < cells_.size(); ++i) {
    if (PropElement* cell = cells_[i].Get()) cell->CachedGameObject().SetActive(false);
  }
}
