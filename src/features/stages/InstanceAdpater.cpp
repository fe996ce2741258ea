/*
 * Feeds the scroll list: the constructor fixes the number and size of the items, and GetView gives
 * a view slot its object on first use, then redraws that object on later binds. The element is
 * kept in the slot's Tag, so a rebind needs no component lookup.
 */
#include "features/stages/InstanceAdpater.h"

#include <string>
#include <utility>

#include "assets/ResourceManager.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "features/stages/InstanceElement.h"

InstanceAdpater::InstanceAdpater(std::vector<const StageCsvData*> rows) : rows_(std::move(rows)) {
  Count = static_cast<int>(rows_.size());
  size = {kItemWidth, kItemHeight};
}

InstanceAdpater::ItemView& InstanceAdpater::GetView(int index, ItemView& view) {
  if (!view.View) {
    const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(InstanceElement::kTemplatePath);
    if (!source) {
      engine::Log::Error(std::string("InstanceWindow: no list item can be made from \"") +
                         InstanceElement::kTemplatePath + "\"");
      // The slot stays empty, so the next bind tries the load again.
      return view;
    }
    engine::GameObject& object = engine::Instantiate(*source);
    object.GetTransform().SetLocalScale({1, 1, 1});
    auto* element = object.GetComponent<InstanceElement>();
    if (!element) element = &object.AddComponent<InstanceElement>();
    view.View = &object;
    view.Tag = element;
  }
  // An index outside the rows, or a null row, leaves the slot showing what it showed before.
  auto* element = dynamic_cast<InstanceElement*>(view.Tag.Get());
  if (element && index >= 0 && index < static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(index)]) {
    element->ShowInstance(*rows_[static_cast<std::size_t>(index)]);
  }
  return view;
}
