#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The player's figure in a skin, as the character panel and the arena result
// show it: the front idle model "Art/Char/<resource>/<name>_front_idle" of a
// skin resource ("zl/chaotian" names the model "chaotian"), made under a
// holder in place of the model shown there and kept while the name stays the
// same, so a redraw with an unchanged skin costs nothing. Stateless; main
// thread.
namespace SkinModel {

inline constexpr const char* kFolder = "Art/Char/";

// The resource's second "/"-separated part; nothing for a resource without
// "/" or with an empty second part.
[[nodiscard]] std::optional<std::string> ModelName(std::string_view resource);

// Shows the resource's model under holder, named after the model, at zero
// position and unit scale, destroying the model in shown and keeping the new
// one there. A model of that name already in shown stays. A resource without
// a model name, or whose template is missing, leaves the shown model as it
// is and is logged under owner.
void ShowFront(engine::Handle<engine::GameObject>& shown, engine::Transform& holder, const std::string& resource,
               std::string_view owner);

}  // namespace SkinModel
