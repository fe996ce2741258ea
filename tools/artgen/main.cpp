// artgen: draws the placeholder pictures of the sample world into the build's
// resource folder, where the client finds them as it finds any picture:
// sprites by name in the atlases of "Art/Atlas/" and pictures by path
// (monster and boss cards in "Art/Handbook/", battle backgrounds in "Art/Map/").
//
//   artgen --tables DIR --resources DIR --out DIR [--font FILE] [--stamp FILE]
//
// --tables: the readable sample tables; --resources: the source resource
// folder (the fighters' templates and silhouettes the cards follow); --out:
// the build's resource folder; --stamp: a file touched once everything is
// written, for the build. Files that an earlier run wrote and this one does
// not are removed, so a picture whose reference went away goes too.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ArtCatalog.h"
#include "Painter.h"
#include "SheetWriter.h"
#include "engine/sdl/FontSet.h"

namespace {

namespace fs = std::filesystem;

// The list of what the last run wrote, below the output folder.
constexpr const char* kWrittenList = "Art/.artgen-files";

struct Options {
  fs::path tables;
  fs::path resources;
  fs::path out;
  fs::path font = engine::sdl::FontSettings::kDefaultFile;
  fs::path stamp;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (flag == "--tables") {
      options.tables = value;
    } else if (flag == "--resources") {
      options.resources = value;
    } else if (flag == "--out") {
      options.out = value;
    } else if (flag == "--font") {
      options.font = value;
    } else if (flag == "--stamp") {
      options.stamp = value;
    } else {
      return false;
    }
  }
  return !options.tables.empty() && !options.resources.empty() && !options.out.empty();
}

std::set<std::string> ReadList(const fs::path& file) {
  std::set<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.insert(line);
  }
  return lines;
}

// Removes what the previous run wrote and this one did not; only plain files
// below the output folder, never through a link.
void RemoveStale(const fs::path& out, const std::set<std::string>& before, const std::set<std::string>& now) {
  for (const std::string& relative : before) {
    if (now.contains(relative) || relative.find("..") != std::string::npos) continue;
    std::error_code error;
    const fs::path file = out / relative;
    if (fs::is_regular_file(fs::symlink_status(file, error))) fs::remove(file, error);
  }
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "artgen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: artgen --tables DIR --resources DIR --out DIR [--font FILE] [--stamp FILE]\n");
    return 2;
  }
  if (IMG_Init(IMG_INIT_PNG) == 0) return Fail(std::string("SDL_image cannot read PNG: ") + IMG_GetError());
  engine::sdl::FontSet fonts(engine::sdl::FontSettings{options.font, 0});
  if (!fonts.Ok()) return Fail(fonts.Error());

  artgen::LoadTables(options.tables);
  const std::vector<artgen::ArtOrder> orders = artgen::ListArt();
  artgen::Painter painter(options.resources, fonts);

  std::map<std::string, std::vector<artgen::AtlasPicture>> atlases;
  std::set<std::string> written;
  for (const artgen::ArtOrder& order : orders) {
    std::string error;
    engine::sdl::UniqueSurface picture = painter.Paint(order, error);
    if (!picture) return Fail(order.Key() + " (" + order.source + "): " + error);
    if (!order.atlas.empty()) {
      if (order.name.find('/') != std::string::npos) return Fail("a sprite name holds a \"/\": " + order.name);
      atlases[order.atlas].push_back({order.name, std::move(picture)});
      continue;
    }
    const fs::path relative = order.name + ".png";
    if (auto saved = artgen::SavePicture(options.out, relative, *picture); !saved) return Fail(saved.Error());
    written.insert(relative.generic_string());
  }
  for (auto& [atlas, pictures] : atlases) {
    auto files = artgen::WriteAtlas(options.out, atlas, std::move(pictures));
    if (!files) return Fail(files.Error());
    for (const fs::path& file : files.Value()) written.insert(file.generic_string());
  }

  RemoveStale(options.out, ReadList(options.out / kWrittenList), written);
  {
    std::ofstream list(options.out / kWrittenList, std::ios::trunc);
    for (const std::string& file : written) list << file << "\n";
  }
  if (!options.stamp.empty()) std::ofstream(options.stamp, std::ios::trunc) << orders.size() << " pictures\n";
  std::printf("artgen: %zu pictures in %zu atlases and %zu files\n", orders.size(), atlases.size(),
              written.size());
  IMG_Quit();
  return 0;
}
