#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/SdlHandles.h"
#include "platform/Result.h"

namespace artgen {

// One finished picture of an atlas, under its sprite name.
struct AtlasPicture {
  std::string name;
  engine::sdl::UniqueSurface pixels;
};

// Where each picture of an atlas lies on its sheets: rows of pictures, the
// tallest first, two pixels apart so that a scaled draw never takes a
// neighbour's edge, on sheets at most kSheetSide pixels wide and high.
struct SheetLayout {
  static constexpr int kSheetSide = 2048;
  static constexpr int kGap = 2;
  struct Place {
    size_t picture = 0;  // index into the pictures given
    int sheet = 0;
    int x = 0;
    int y = 0;
  };
  std::vector<Place> places;
  // Each sheet's size.
  std::vector<std::pair<int, int>> sheets;
};

// The layout of pictures of these sizes (width, height), in a stable order
// for the same sizes; a picture larger than a sheet is refused.
[[nodiscard]] platform::Result<SheetLayout> LayOut(const std::vector<std::pair<int, int>>& sizes);

// Writes an atlas the way the client loads one: the template
// "Art/Atlas/<atlas>.json" with its SpriteMap (each sprite's path and name),
// the sheet index "Art/Atlas/<atlas>.sheet" and its pictures
// "Art/Atlas/<atlas>/sheet<n>.png", below folder. Returns the files written.
[[nodiscard]] platform::Result<std::vector<std::filesystem::path>> WriteAtlas(const std::filesystem::path& folder,
                                                                            const std::string& atlas,
                                                                            std::vector<AtlasPicture> pictures);

// Saves a picture as a PNG file, making its folders. Refuses to write
// through a link (the build's resource folder links to the sources).
[[nodiscard]] platform::Status SavePicture(const std::filesystem::path& folder,
                                                 const std::filesystem::path& relative, SDL_Surface& pixels);

}  // namespace artgen
