// The sample world's pictures as the client finds them in the build's
// resource folder: every sprite and picture the tables and the client's code
// name, every picture a template names, and every fighter the tables send
// into battle. Each test names what is missing.

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ArtCatalog.h"
#include "Painter.h"
#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/RecordKey.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/WorldBossCsvData.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/sdl/SdlHandles.h"
#include "support/PictureLooks.h"

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

const fs::path kResources = fs::path(CLIENT_BINARY_DIR) / "resources";

class SampleArtTest : public ::testing::Test {
 protected:
  SampleArtTest() {
    DataManager::ReleaseStore();
    engine::EngineOptions options;
    options.resourceRoot = kResources;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    artgen::LoadTables(fs::path(CLIENT_SOURCE_DIR) / "resources/tables");
  }
  ~SampleArtTest() override {
    engine_.reset();
    DataManager::ReleaseStore();
  }

  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SampleArtTest, EveryPictureTheTablesAndTheCodeNameIsInTheSampleResources) {
  ResourceManager& resources = *ResourceManager::Instance();
  const std::vector<artgen::ArtOrder> orders = artgen::ListArt();
  ASSERT_GT(orders.size(), 300u) << "the tables were read";
  std::vector<std::string> missing;
  for (const artgen::ArtOrder& order : orders) {
    const engine::Sprite* sprite = order.atlas.empty() ? resources.Load<engine::Sprite>(order.name)
                                                       : resources.GetSprite(order.atlas, order.name);
    if (!sprite || sprite->IsPlaceholder()) missing.push_back(order.Key() + " (" + order.source + ")");
  }
  EXPECT_THAT(missing, IsEmpty());
}

// Every "sprite" property of the templates the client loads.
void CollectSprites(const nlohmann::json& node, const fs::path& file, std::map<std::string, std::string>& found) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "sprite" && value.is_string()) found.emplace(value.get<std::string>(), file.filename().string());
      CollectSprites(value, file, found);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectSprites(value, file, found);
  }
}

TEST_F(SampleArtTest, EveryPictureATemplateNamesIsInTheSampleResources) {
  std::map<std::string, std::string> sprites;
  for (const char* folder : {"UI", "Art"}) {
    for (auto it = fs::recursive_directory_iterator(kResources / folder, fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it) {
      if (it->path().extension() != ".json") continue;
      std::ifstream in(it->path());
      std::stringstream text;
      text << in.rdbuf();
      CollectSprites(nlohmann::json::parse(text.str(), nullptr, false), it->path(), sprites);
    }
  }
  ASSERT_TRUE(sprites.contains("Art/Atlas/login/ui_login_Age01")) << "the login window's age rating";
  std::vector<std::string> missing;
  for (const auto& [path, file] : sprites) {
    const engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite || sprite->IsPlaceholder()) missing.push_back(path + " (" + file + ")");
  }
  EXPECT_THAT(missing, IsEmpty());
}

// The node of a template at a path of child names below its root.
const nlohmann::json* NodeAt(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* node = &root;
  std::stringstream parts(path);
  for (std::string name; std::getline(parts, name, '/');) {
    const auto children = node->find("children");
    if (children == node->end() || !children->is_array()) return nullptr;
    const nlohmann::json* child = nullptr;
    for (const nlohmann::json& each : *children) {
      if (each.value("name", "") == name) child = &each;
    }
    if (!child) return nullptr;
    node = child;
  }
  return node;
}

// Marks that stand for a thing (a currency, a won star) are pictures of it,
// not plain coloured boxes with a letter over them.
TEST_F(SampleArtTest, TheMarksOfTheCurrenciesAndOfWonStarsArePictures) {
  const struct {
    const char* file;
    const char* node;
    const char* sprite;
  } marks[] = {
      {"UI/Window/p_MainTitleWindow.json", "Property/Gold/imgIcon", "Art/Atlas/icon/ui_icon_Prop02s"},
      {"UI/Window/p_MainTitleWindow.json", "Property/Silver/imgIcon", "Art/Atlas/icon/ui_icon_Prop01s"},
      {"UI/Element/c_BossOtherElement.json", "Stars/Star1", "Art/Atlas/main/ui_main_Star01"},
      {"UI/Element/c_BossOtherElement.json", "Stars/Star3", "Art/Atlas/main/ui_main_Star01"},
      {"UI/Window/p_DeifyWindow.json", "Bottom/btnReset/Ticket/imgIcon", "Art/Atlas/icon/ui_icon_Prop02s"},
  };
  for (const auto& mark : marks) {
    SCOPED_TRACE(std::string(mark.file) + " " + mark.node);
    std::ifstream in(kResources / mark.file);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    const nlohmann::json* node = NodeAt(root, mark.node);
    ASSERT_NE(node, nullptr);
    std::string sprite;
    for (const nlohmann::json& component : node->value("components", nlohmann::json::array())) {
      if (component.value("type", "") == "Image") sprite = component.value("sprite", "");
    }
    EXPECT_EQ(sprite, mark.sprite);
    EXPECT_FALSE(node->contains("children")) << "no letter drawn over the picture";
    const engine::Sprite* picture = engine::Resources::Load<engine::Sprite>(mark.sprite);
    EXPECT_TRUE(picture && !picture->IsPlaceholder());
  }
}

// Every node of a template below a parent of the given name with the
// given name, with the file it is in.
void CollectMarks(const nlohmann::json& node, const std::string& parent, const std::string& file,
                  std::vector<std::pair<std::string, const nlohmann::json*>>& found) {
  if (!node.is_object()) return;
  const std::string name = node.value("name", "");
  static const std::set<std::pair<std::string, std::string>> kMarks{
      {"Star", "imgStar1"}, {"Star", "imgStar2"}, {"Star", "imgStar3"}, {"Star", "imgStar4"},
      {"Star", "imgStar5"}, {"Star", "imgStar6"}, {"offset", "img_Lock"}, {"grid_Gem", "Gem1"},
      {"grid_Gem", "Gem2"}, {"grid_Gem", "Gem3"}};
  if (kMarks.contains({parent, name})) found.emplace_back(file + " " + parent + "/" + name, &node);
  // By reference into the tree: value() would hand back a copy, and the
  // marks found would point into it.
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const nlohmann::json& child : *children) CollectMarks(child, name, file, found);
}

// The star and lock marks and the gem holes of the item and pet cells, and
// of every copy of those cells inside another template, are pictures, not
// plain boxes: an open hole without a gem shows the socket picture.
TEST_F(SampleArtTest, TheStarLockAndGemHoleMarksOfEveryItemAndPetCellArePictures) {
  std::vector<nlohmann::json> roots;
  std::vector<std::pair<std::string, const nlohmann::json*>> marks;
  std::vector<std::string> files;
  for (const char* folder : {"UI/Element", "UI/Window"}) {
    for (const auto& entry : fs::directory_iterator(kResources / folder)) {
      if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    }
  }
  roots.reserve(files.size());
  for (const std::string& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    roots.push_back(nlohmann::json::parse(text.str(), nullptr, false));
    CollectMarks(roots.back(), "", fs::path(file).filename().string(), marks);
  }
  ASSERT_GT(marks.size(), 40u) << "the cells and their copies were found";
  std::vector<std::string> boxes;
  for (const auto& [where, node] : marks) {
    std::string sprite;
    for (const nlohmann::json& component : node->value("components", nlohmann::json::array())) {
      if (component.value("type", "") == "Image") sprite = component.value("sprite", "");
    }
    const engine::Sprite* picture = sprite.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(sprite);
    if (!picture || picture->IsPlaceholder()) boxes.push_back(where + " (" + (sprite.empty() ? "no sprite" : sprite) + ")");
  }
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(SampleArtTest, EveryFighterTheTablesSendIntoBattleHasItsModels) {
  std::vector<std::string> missing;
  auto need = [&missing](const std::string& path, const std::string& source) {
    if (!engine::Resources::Load<engine::Template>(path)) missing.push_back(path + " (" + source + ")");
  };
  auto monster = [&need](const std::string& resource, const std::string& source) {
    std::string attack = resource;
    if (const size_t idle = attack.rfind("idle"); idle != std::string::npos) attack.replace(idle, 4, "atk");
    need("Art/Char/" + resource, source);
    need("Art/Char/" + attack, source);
  };
  const auto monsters = DataManager::GetList<MonsterCsvData>();
  const auto wildBosses = DataManager::GetList<GodSlainCsvData>();
  const auto worldBosses = DataManager::GetList<WorldBossCsvData>();
  const auto skins = DataManager::GetList<SkinCsvData>();
  ASSERT_TRUE(monsters && wildBosses && worldBosses && skins);
  for (const MonsterCsvData* row : *monsters) monster(row->resource, "monster " + std::to_string(row->Id));
  for (const GodSlainCsvData* row : *wildBosses) monster(row->resource, "godslain " + std::to_string(row->Id));
  for (const WorldBossCsvData* row : *worldBosses) monster(row->Resource, "worldboss " + std::to_string(row->Id));
  for (const SkinCsvData* row : *skins) {
    for (const std::string& resource : {row->resource, row->deifyresource}) {
      if (resource.empty()) continue;
      const std::string key = resource.substr(resource.find('/') + 1);
      for (const char* side : {"_front", "_back"}) {
        for (const char* state : {"_idle", "_atk"}) {
          need("Art/Char/" + resource + "/" + key + side + state, "skin " + std::to_string(row->Id));
        }
      }
    }
  }
  EXPECT_THAT(missing, IsEmpty());
}

// A caption is read beside the others of its atlas (the bag, the shop, a
// reward row): two names never show one, grades of one thing included.
TEST_F(SampleArtTest, NoTwoNamesOfAnAtlasShowOneCaption) {
  std::map<std::string, std::set<std::string>> shown;  // atlas and caption -> names
  for (const artgen::ArtOrder& order : artgen::ListArt()) {
    if (order.atlas.empty() || artgen::CaptionBand(order) <= 0) continue;
    const std::string caption = order.caption.empty() ? artgen::ShortName(order.label, 2) : order.caption;
    shown[order.atlas + " " + caption].insert(order.label);
  }
  ASSERT_GT(shown.size(), 100u) << "the tables were read";
  std::vector<std::string> shared;
  for (const auto& [caption, names] : shown) {
    if (names.size() < 2) continue;
    std::string joined;
    for (const std::string& name : names) joined += " " + name;
    shared.push_back(caption + ":" + joined);
  }
  EXPECT_THAT(shared, IsEmpty());
}

// How a fighter template draws its fighter: its silhouette and the colours
// of its frame and body, as one text.
std::string LookOf(const std::string& figure) {
  std::ifstream in(kResources / "Art/Char" / (figure + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!root.is_object()) return "";
  auto image = [](const nlohmann::json& node) {
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
      if (component.value("type", "") == "Image") return component.value("sprite", "") + component.value("color", nlohmann::json()).dump();
    }
    return std::string();
  };
  std::string look = image(root);
  for (const nlohmann::json& child : root.value("children", nlohmann::json::array())) {
    if (child.value("name", "") == "Body") look += " " + image(child);
  }
  return look;
}

// The monsters of one chapter, whose cards its stage list shows together,
// and the wild bosses of the boss list are drawn apart: two of them that
// are different things never share their whole look, silhouette and
// colours, so that only their captions would tell them apart.
TEST_F(SampleArtTest, MonstersShownTogetherAreNotDrawnAlike) {
  std::map<std::string, std::map<std::string, std::set<std::string>>> groups;  // group -> look -> names
  const auto stages = DataManager::GetList<StageCsvData>();
  const auto wildBosses = DataManager::GetList<GodSlainCsvData>();
  ASSERT_TRUE(stages && wildBosses);
  for (const StageCsvData* stage : *stages) {
    if (stage->Type != 1) continue;
    for (const int32_t id : stage->monster) {
      if (const auto* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int(id))) {
        groups["chapter " + std::to_string(stage->chapter)][LookOf(monster->resource)].insert(monster->Name);
      }
    }
  }
  for (const GodSlainCsvData* boss : *wildBosses) groups["wild bosses"][LookOf(boss->resource)].insert(boss->Name);
  ASSERT_GE(groups.size(), 4u) << "three chapters and the wild bosses";
  std::vector<std::string> alike;
  for (const auto& [group, looks] : groups) {
    for (const auto& [look, names] : looks) {
      if (names.size() < 2) continue;
      std::string joined;
      for (const std::string& name : names) joined += " " + name;
      alike.push_back(group + ":" + joined);
    }
  }
  EXPECT_THAT(alike, IsEmpty());
}

// The pixels of one frame of a sheet, to compare pictures.
std::string FramePixels(const SDL_Surface& sheet, const engine::PixelRect& frame) {
  std::string pixels;
  for (int y = frame.y; y < frame.y + frame.height; ++y) {
    const auto* row = static_cast<const char*>(sheet.pixels) + static_cast<ptrdiff_t>(y) * sheet.pitch;
    pixels.append(row + frame.x * 4, static_cast<size_t>(frame.width) * 4);
  }
  return pixels;
}

TEST_F(SampleArtTest, NoTwoSpritesOfAnAtlasLookTheSame) {
  ResourceManager& resources = *ResourceManager::Instance();
  std::map<std::string, engine::sdl::UniqueSurface> sheets;
  std::map<std::string, std::string> seen;  // atlas and pixels -> name
  std::vector<std::string> twins;
  for (const artgen::ArtOrder& order : artgen::ListArt()) {
    if (order.atlas.empty()) continue;
    const engine::Sprite* sprite = resources.GetSprite(order.atlas, order.name);
    if (!sprite) continue;  // the first test names it
    auto& sheet = sheets[sprite->File().string()];
    if (!sheet) {
      engine::sdl::UniqueSurface loaded(IMG_Load(sprite->File().c_str()));
      ASSERT_NE(loaded, nullptr) << sprite->File();
      sheet.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    const std::string key = order.atlas + ":" + FramePixels(*sheet, sprite->Frame());
    const auto [at, added] = seen.emplace(key, order.name);
    if (!added) twins.push_back(order.atlas + ": " + at->second + " and " + order.name);
  }
  EXPECT_THAT(twins, IsEmpty());
}

// The kinds whose things share a silhouette (skills, pets, materials, ...)
// tell them apart by their signs: two pictures of one kind, size and atlas
// that show different things never have one shape, whatever their colours.
TEST_F(SampleArtTest, DifferentThingsOfOneKindHaveShapesOfTheirOwn) {
  ResourceManager& resources = *ResourceManager::Instance();
  testsupport::PictureLooks looks;
  struct Shown {
    std::string name;
    std::string thing;
    const testsupport::PictureLooks::Shape* shape;
  };
  std::map<std::string, std::vector<Shown>> kinds;  // atlas, kind and size -> pictures
  for (const artgen::ArtOrder& order : artgen::ListArt()) {
    if (order.atlas.empty() || !artgen::CarriesEmblem(order.kind) || order.label.empty()) continue;
    const engine::Sprite* sprite = resources.GetSprite(order.atlas, order.name);
    const auto* shape = sprite ? looks.ShapeOf(*sprite, artgen::CaptionBand(order)) : nullptr;
    if (!shape) continue;  // the first test names it
    const std::string kind = order.atlas + "/" + std::to_string(static_cast<int>(order.kind)) + "/" +
                             std::to_string(order.width);
    kinds[kind].push_back({order.name, artgen::ThingOf(order), shape});
  }
  ASSERT_GT(kinds.size(), 10u) << "the tables were read";
  std::vector<std::string> alike;
  for (const auto& [kind, shown] : kinds) {
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        if (shown[i].thing == shown[j].thing) continue;
        const float distance = testsupport::PictureLooks::ShapeDistance(*shown[i].shape, *shown[j].shape);
        if (distance < testsupport::PictureLooks::kSameShape) {
          alike.push_back(shown[i].name + " (" + shown[i].thing + ") and " + shown[j].name + " (" + shown[j].thing +
                          "): " + std::to_string(distance));
        }
      }
    }
  }
  std::string named;
  for (const std::string& pair : alike) named += "\n  " + pair;
  EXPECT_TRUE(alike.empty()) << alike.size() << " pairs drawn in one shape:" << named;
}

}  // namespace
