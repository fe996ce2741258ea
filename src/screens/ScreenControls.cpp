/*
 * Reorders the children of input fields, reads a window's first argument and measures text,
 * skipping null inputs.
 */
#include "screens/ScreenControls.h"

#include "app/Utf16.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"

namespace ScreenControls {

void RaiseInputLayouts(std::initializer_list<engine::ui::InputField*> inputs) {
  for (engine::ui::InputField* input : inputs) {
    if (!input) continue;
    engine::Transform& root = input->GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
      engine::Transform& child = *root.GetChild(i);
      if (child.GetGameObject().GetComponent<engine::ui::LayoutElement>()) {
        child.SetAsLastSibling();
        // Stopping at the first match also keeps the loop from walking a child list that has just
        // been reordered.
        break;
      }
    }
  }
}

int32_t FirstInt(const WindowArgs& args, int32_t fallback) {
  if (args.empty()) return fallback;
  // The pointer form of any_cast yields null on another type, so an int64_t argument gives the
  // fallback instead of throwing.
  if (const auto* number = std::any_cast<int32_t>(&args.front())) return *number;
  return fallback;
}

// A Chinese character of three UTF-8 bytes counts as 1, an emoji beyond the basic plane as 2.
std::size_t Utf16Length(std::string_view text) { return Utf16::FromUtf8(text).size(); }

}  // namespace ScreenControls
