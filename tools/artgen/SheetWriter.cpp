/*
 * Packs the finished pictures of one atlas onto sheets and writes those sheets as PNG files, with
 * the two JSON files that describe them. WriteAtlas hands the picture sizes to LayOut, copies each
 * picture to the place it was given, then saves the sheets, the index and the template in that
 * order. Its writes go through SavePicture and WriteText, which refuse a path that passes through
 * a link below the output folder. The first failure ends the work and leaves the files already
 * written where they are.
 */
#include "SheetWriter.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Whether any step of relative below folder is a link (or the file itself).
bool ThroughLink(const fs::path& folder, const fs::path& relative) {
  // Grows the path one step at a time and tests it after each: for Art/Atlas/a.json it looks at
  // Art, Art/Atlas and the file. The folder itself is not tested, so it may be a link. A step that
  // does not exist yet counts as no link.
  fs::path at = folder;
  std::error_code error;
  for (const fs::path& step : relative) {
    at /= step;
    if (fs::is_symlink(at, error)) return true;
  }
  return false;
}

platform::Status WriteText(const fs::path& folder, const fs::path& relative, const std::string& text) {
  if (ThroughLink(folder, relative)) return platform::Status::Fail((folder / relative).string() + " is a link");
  std::error_code error;
  fs::create_directories((folder / relative).parent_path(), error);
  std::ofstream out(folder / relative, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also sees an error that comes only with the last
  // bytes, such as a full disk. A folder that could not be made shows up here too, as a file that
  // did not open.
  out.close();
  if (!out) return platform::Status::Fail("cannot write " + (folder / relative).string());
  return platform::Status::Ok();
}

}  // namespace

platform::Result<SheetLayout> LayOut(const std::vector<std::pair<int, int>>& sizes) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // With the tallest first, no picture is higher than the one that began its row, so a row that
  // fits the sheet at its start keeps fitting. Equal heights keep their given order.
  std::stable_sort(order.begin(), order.end(),
                   [&sizes](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
  SheetLayout layout;
  int x = 0, y = 0, rowHeight = 0, width = 0;
  auto closeSheet = [&] {
    layout.sheets.emplace_back(width, y + rowHeight);
    x = y = rowHeight = width = 0;
  };
  // Sizes 100 by 50 and 200 by 80 put the second picture at 0, 0 and the first at 202, 0, on one
  // sheet of 302 by 80.
  for (size_t index : order) {
    const auto [w, h] = sizes[index];
    if (w <= 0 || h <= 0 || w > SheetLayout::kSheetSide || h > SheetLayout::kSheetSide) {
      return platform::Result<SheetLayout>::Fail("a picture of " + std::to_string(w) + " by " + std::to_string(h) +
                                                 " does not fit a sheet");
    }
    // After a picture 1500 wide x is 1502, so one 600 wide would end at 2102 and starts a new row
    // instead.
    if (x > 0 && x + w > SheetLayout::kSheetSide) {
      x = 0;
      y += rowHeight + SheetLayout::kGap;
      rowHeight = 0;
    }
    // True only at the start of a row below the first, so the sheet being closed holds at least
    // one picture. The count of closed sheets is then the index of the open one.
    if (y + h > SheetLayout::kSheetSide) closeSheet();
    layout.places.push_back({index, static_cast<int>(layout.sheets.size()), x, y});
    x += w + SheetLayout::kGap;
    rowHeight = std::max(rowHeight, h);
    width = std::max(width, x - SheetLayout::kGap);
  }
  if (!order.empty()) closeSheet();
  return platform::Result<SheetLayout>::Ok(std::move(layout));
}

platform::Status SavePicture(const fs::path& folder, const fs::path& relative, SDL_Surface& pixels) {
  if (ThroughLink(folder, relative)) {
    return platform::Status::Fail((folder / relative).string() + " lies behind a link into the sources");
  }
  std::error_code error;
  fs::create_directories((folder / relative).parent_path(), error);
  if (IMG_SavePNG(&pixels, (folder / relative).c_str()) != 0) {
    return platform::Status::Fail("cannot save " + (folder / relative).string() + ": " + IMG_GetError());
  }
  return platform::Status::Ok();
}

platform::Result<std::vector<fs::path>> WriteAtlas(const fs::path& folder, const std::string& atlas,
                                                   std::vector<AtlasPicture> pictures) {
  using Written = platform::Result<std::vector<fs::path>>;
  std::vector<std::pair<int, int>> sizes;
  for (const AtlasPicture& picture : pictures) sizes.emplace_back(picture.pixels->w, picture.pixels->h);
  auto layout = LayOut(sizes);
  if (!layout) return Written::Fail(atlas + ": " + layout.Error());

  std::vector<engine::sdl::UniqueSurface> sheets;
  for (const auto& [w, h] : layout.Value().sheets) {
    engine::sdl::UniqueSurface sheet(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) return Written::Fail(std::string("cannot make a sheet: ") + SDL_GetError());
    SDL_FillRect(sheet.get(), nullptr, 0);
    sheets.push_back(std::move(sheet));
  }
  nlohmann::ordered_json frames = nlohmann::ordered_json::object();
  // The frames in the atlas's own order, however they were laid out.
  std::vector<const SheetLayout::Place*> byPicture(pictures.size());
  // Turns the layout's order into a lookup by picture index. LayOut gives each picture exactly one
  // place when it succeeds, so no pointer stays null.
  for (const SheetLayout::Place& place : layout.Value().places) byPicture[place.picture] = &place;
  nlohmann::ordered_json paths = nlohmann::ordered_json::array();
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const SheetLayout::Place& place = *byPicture[i];
    SDL_Surface& pixels = *pictures[i].pixels;
    // Copies colour and alpha unchanged. Blending onto the empty sheet would scale the colour by
    // its alpha: white at alpha 128 would arrive as mid grey.
    SDL_SetSurfaceBlendMode(&pixels, SDL_BLENDMODE_NONE);
    SDL_Rect target{place.x, place.y, pixels.w, pixels.h};
    SDL_BlitSurface(&pixels, nullptr, sheets[static_cast<size_t>(place.sheet)].get(), &target);
    // Sheet index, left, top, width and height. The index counts into the "pictures" list, which
    // is filled in sheet order below.
    frames[pictures[i].name] = {place.sheet, place.x, place.y, pixels.w, pixels.h};
    paths.push_back("Art/Atlas/" + atlas + "/" + pictures[i].name);
    names.push_back(pictures[i].name);
  }

  std::vector<fs::path> written;
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (size_t n = 0; n < sheets.size(); ++n) {
    const std::string file = "sheet" + std::to_string(n) + ".png";
    const fs::path relative = fs::path("Art/Atlas") / atlas / file;
    if (auto saved = SavePicture(folder, relative, *sheets[n]); !saved) return Written::Fail(saved.Error());
    written.push_back(relative);
    files.push_back(file);
  }
  const nlohmann::ordered_json index{{"pictures", files}, {"frames", frames}};
  const fs::path indexFile = fs::path("Art/Atlas") / (atlas + ".sheet");
  if (auto saved = WriteText(folder, indexFile, index.dump(1)); !saved) return Written::Fail(saved.Error());
  written.push_back(indexFile);
  const nlohmann::ordered_json spriteMap{{"type", "SpriteMap"}, {"spriteList", paths}, {"list", names}};
  const nlohmann::ordered_json atlasTemplate{{"name", atlas}, {"components", nlohmann::ordered_json::array({spriteMap})}};
  const fs::path templateFile = fs::path("Art/Atlas") / (atlas + ".json");
  if (auto saved = WriteText(folder, templateFile, atlasTemplate.dump(1)); !saved) return Written::Fail(saved.Error());
  written.push_back(templateFile);
  return Written::Ok(std::move(written));
}

}  // namespace artgen
