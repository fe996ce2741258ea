#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The lines a text draws and the widths of their runs, kept from frame to
// frame: wrapping and measuring go through the font, and most texts on a
// screen stay as they are for many frames. An entry holds while every input
// of its lines does (content, font, size, alignment, spacing, wrap modes,
// colour, the rect's box, the installed font metrics); the entries of texts
// not drawn in a frame are dropped at its end. Owned by the canvas renderer;
// main thread.
class TextLinesCache {
 public:
  struct Laid {
    std::vector<Text::Line> lines;
    std::vector<float> runWidths;  // every run of every line, in order
  };

  // The text's lines as they stand now.
  [[nodiscard]] const Laid& Of(const Text& text);
  // Drops what was not asked for since the last call.
  void EndFrame();

 private:
  struct Inputs {
    std::string text;
    std::string font;
    int fontSize = 0;
    TextAnchor alignment{};
    bool richText = false;
    float lineSpacing = 0;
    Text::HorizontalWrapMode horizontal{};
    Text::VerticalWrapMode vertical{};
    Color color;
    Rect box;
    uint64_t metrics = 0;

    // Every field, in the order the cache reads a text's: a field left out
    // here or there does not compile.
    auto Fields() {
      return std::tie(metrics, fontSize, alignment, richText, lineSpacing, horizontal, vertical, color, box, font, text);
    }
    auto Fields() const {
      return std::tie(metrics, fontSize, alignment, richText, lineSpacing, horizontal, vertical, color, box, font, text);
    }
  };
  struct Entry {
    Inputs inputs;
    Laid laid;
    bool used = false;
  };

  static void ReadInputs(const Text& text, Inputs& inputs);
  [[nodiscard]] static bool Matches(const Inputs& inputs, const Text& text);

  std::unordered_map<const Text*, Entry> entries_;
};

}  // namespace engine::ui
