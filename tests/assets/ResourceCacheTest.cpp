// The resource cache, the atlases and the bundle queue.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetsTest.h"
#include "assets/AssetManager.h"
#include "assets/ResourceManager.h"
#include "assets/SpriteMap.h"
#include "engine/AudioClip.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

namespace assets::testing {
namespace {

namespace fs = std::filesystem;

// With no slash in the path, rfind gives npos, and adding 1 wraps it to 0, so the whole path comes
// back.
std::string LastStep(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Pictures below "Art/Icon/" exist (as placeholders); every call is counted.
class CountingSpriteLoader final : public engine::ResourceLoader {
 public:
  explicit CountingSpriteLoader(int* calls) : calls_(calls) {}
  // The call is counted before the path is judged, so a request that ends in nullptr counts as
  // well. Searching with rfind from position 0 can match only at the start, which makes it a
  // prefix test.
  std::unique_ptr<engine::Resource> Load(const fs::path&, const std::string& path) override {
    ++*calls_;
    if (path.rfind("Art/Icon/", 0) != 0) return nullptr;
    return std::make_unique<engine::Sprite>(path, LastStep(path), fs::path(), 8, 8);
  }

 private:
  int* calls_;
};

class CountingClipLoader final : public engine::ResourceLoader {
 public:
  explicit CountingClipLoader(std::vector<std::string>* loaded) : loaded_(loaded) {}
  // Gives a clip for whatever path is asked, without looking at the disk, so a test can follow the
  // order of loads without writing any music files.
  std::unique_ptr<engine::Resource> Load(const fs::path& root, const std::string& path) override {
    loaded_->push_back(path);
    return std::make_unique<engine::AudioClip>(path, LastStep(path), root / path);
  }

 private:
  std::vector<std::string>* loaded_;
};

class ResourceCacheTest : public AssetsTest {
 protected:
  ResourceCacheTest() {
    engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<CountingSpriteLoader>(&spriteLoads_));
    // The two lists pair up by position: "a" stands for Art/Icon/first and again for
    // Art/Icon/second, "b" for Art/Icon/b. The doubled name lets a test see which of the two wins.
    WriteFile(ResourceRoot() / "Art/Atlas/main.json",
              R"({"name": "main", "components": [{"type": "SpriteMap",
                  "spriteList": ["Art/Icon/first", "Art/Icon/b", "Art/Icon/second"], "list": ["a", "b", "a"]}]})");
  }

  int spriteLoads_ = 0;
};

// The entry belongs to the path, not to the path and type together. Asking for Art/Icon/a as a
// Template finds the sprite already there and gives nullptr instead of loading again.
TEST_F(ResourceCacheTest, OnePathHoldsOneEntryWhateverTypeAsksLater) {
  ResourceManager& resources = *ResourceManager::Instance();
  EXPECT_NE(resources.Load<engine::Sprite>("Art/Icon/a"), nullptr);
  EXPECT_EQ(resources.Load<engine::Template>("Art/Icon/a"), nullptr) << "the cache holds the sprite";

  EXPECT_EQ(resources.Load<engine::Sprite>("Art/Missing/x"), nullptr);
  EXPECT_EQ(resources.Load<engine::Sprite>("Art/Missing/x"), nullptr);
  // Art/Icon/a and Art/Missing/x make one call each. A miss that was not remembered would raise
  // this to 3.
  EXPECT_EQ(spriteLoads_, 2) << "each path reaches the resources once, a miss too";
}

TEST_F(ResourceCacheTest, AtlasSpritesAreFoundByTypeAndFirstName) {
  ResourceManager& resources = *ResourceManager::Instance();
  const engine::Sprite* a = resources.GetSprite("main", "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "first");
  EXPECT_EQ(resources.GetSprite("main", "b")->Name(), "b");
  // Making the atlas may have logged something; clearing here leaves only what the next lookup
  // writes.
  log_.Clear();
  EXPECT_EQ(resources.GetSprite("main", "none"), nullptr);
  EXPECT_TRUE(log_.Lines().empty()) << "a missing name in a known atlas is quiet";

  EXPECT_EQ(resources.GetSprite("icon", "a"), nullptr);
  EXPECT_EQ(resources.GetSprite("icon", "a"), nullptr);
  // An unknown atlas, unlike an unknown name in a known one, is logged at each request: two
  // lookups, two lines.
  EXPECT_EQ(CountLog("资源不存在:icon"), 2u);

  const auto& node = resources.GetGameObject();
  // Several lookups in "main" share one child node, and the failed "icon" lookups leave none
  // behind.
  ASSERT_EQ(node.GetTransform().ChildCount(), 1) << "each atlas is made once";
  EXPECT_EQ(node.GetTransform().GetChild(0)->GetGameObject().Name(), "main");
}

TEST_F(ResourceCacheTest, PersistentPathsHangBelowTheApplicationFolder) {
  ResourceManager& resources = *ResourceManager::Instance();
  const std::string root = resources.PersistentDataPathRoot;
  EXPECT_EQ(root, (data_ / "persistent").string() + "/" + ResourceManager::ApplicationIdentifier() + "/");
  EXPECT_TRUE(fs::is_directory(root));
  // The root already ends in a slash, so file names are appended to it directly.
  EXPECT_EQ(resources.GetPersistentDataPath("Log.txt"), root + "Log.txt");

  WriteFile(root + "old.txt", "x");
  resources.DeleteFile("old.txt");
  // Deleting a file that does not exist has to pass without an exception, which would fail the
  // test.
  resources.DeleteFile("never-there.txt");
  EXPECT_FALSE(fs::exists(root + "old.txt"));
}

TEST_F(ResourceCacheTest, MusicWarmUpLoadsOneClipPerFrame) {
  std::vector<std::string> loaded;
  engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<CountingClipLoader>(&loaded));
  // Whatever its name says, this call starts the loading of audio clips: the first within the call
  // itself, then one per frame.
  ResourceManager::Instance()->PreLoadSprite();
  EXPECT_EQ(loaded.size(), 1u);
  Step();
  EXPECT_EQ(loaded.size(), 2u);
  // Eleven clips are left after the first two, so 20 frames are more than enough. The count must
  // then rest at 13, which shows that the queue ends and does not start over.
  StepFrames(20);
  ASSERT_EQ(loaded.size(), 13u);
  EXPECT_EQ(loaded.front(), "Music/BGM/bgm_story_Battle");
  EXPECT_EQ(loaded.back(), "Music/BGM/bgm_ui_Story");
}

TEST_F(ResourceCacheTest, BundleQueueLoadsOnceFromTheWritableFolderFirst) {
  // The same key gets different bytes in each folder, so the loaded content tells which folder was
  // read.
  WriteFile(WritableRaw() / "pack/a.bin", "writable");
  WriteFile(ReadOnlyRaw() / "pack/a.bin", "shipped");
  int callbacks = 0;
  AssetManager::Load("pack/a.bin", nullptr, [&callbacks](const std::string&) { ++callbacks; });
  // Asking again while the key is still queued adds no second request, and of the two callbacks
  // only one call is counted in the end.
  AssetManager::Load("pack/a.bin", nullptr, [&callbacks](const std::string&) { ++callbacks; });
  EXPECT_EQ(AssetManager::GetRequestNum(), 1);
  EXPECT_TRUE(AssetManager::IsLoadingOrLoaded("pack/a.bin"));

  ASSERT_TRUE(StepUntil([] { return AssetManager::IsNoRequest(); }, kFrame));
  EXPECT_EQ(callbacks, 1);
  const auto* bundle = AssetManager::GetObject<QLBundleAsset>("pack/a.bin");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(std::string(bundle->Bytes().begin(), bundle->Bytes().end()), "writable");
  AssetManager::Load("pack/a.bin");
  // Checked without a step in between: a request that had been queued would still be seen here.
  EXPECT_TRUE(AssetManager::IsNoRequest()) << "a cached key is not loaded again";
}

TEST_F(ResourceCacheTest, FailedBundleIsLoggedNotCachedAndNotCalledBack) {
  bool called = false;
  AssetManager::Load("missing.bin", nullptr, [&called](const std::string&) { called = true; });
  // A failed request must leave the queue too; otherwise this wait would run out and anything
  // waiting for an empty queue would hang.
  ASSERT_TRUE(StepUntil([] { return AssetManager::IsNoRequest(); }, kFrame));
  EXPECT_FALSE(called);
  EXPECT_FALSE(AssetManager::ExistsObject("missing.bin"));
  EXPECT_EQ(CountLog("获取missing.bin Error:"), 1u);
}

TEST_F(ResourceCacheTest, ReleaseKeepsStaticEntriesUnlessForced) {
  WriteFile(WritableRaw() / "keep.bin", "k");
  WriteFile(WritableRaw() / "drop.bin", "d");
  // The second argument marks the entry as static; drop.bin is loaded without it and serves as the
  // contrast.
  AssetManager::Load("keep.bin", true);
  AssetManager::Load("drop.bin");
  ASSERT_TRUE(StepUntil([] { return AssetManager::IsNoRequest(); }, kFrame));
  // The first argument decides whether static entries go as well; the second is false in both
  // calls, so only the first makes the difference.
  AssetManager::Release(false, false);
  EXPECT_TRUE(AssetManager::ExistsObject("keep.bin"));
  EXPECT_FALSE(AssetManager::ExistsObject("drop.bin"));
  AssetManager::Release(true, false);
  EXPECT_FALSE(AssetManager::ExistsObject("keep.bin"));
}

TEST_F(ResourceCacheTest, CategoryIsEveryKeyWithThePrefixIgnoringCaseInMapOrder) {
  // "item.cb" has another beginning and "soun.cb" stops short of the prefix, so both must be left
  // out. Parse's result is dereferenced unchecked, so each line built here has to be a valid
  // manifest line.
  for (const char* key : {"Sound/a.cb", "item.cb", "sound/b.cb", "SOUND/c.cb", "soun.cb"}) {
    AssetManager::AddCfg(QLAssetCfg(*ManifestLine::Parse(std::string(key) + "|H|1|1", "test", 1)));
  }
  // Plain byte order would put SOUND/c.cb first, since capitals sort before small letters; the
  // expected order therefore ignores case as well.
  EXPECT_EQ(AssetManager::GetCategory("sound/"), (std::vector<std::string>{"Sound/a.cb", "sound/b.cb", "SOUND/c.cb"}));
}

TEST_F(ResourceCacheTest, SoundEffectsAreCachedByNameOnce) {
  WriteFile(ResourceRoot() / "Sound/UI/ui_Button01.wav", "");
  // Same file name as above in another folder. Entries are keyed by the name without folder and
  // extension, so the two collide and one log line is expected.
  WriteFile(ResourceRoot() / "Music/CV/ui_Button01.wav", "");
  WriteFile(ResourceRoot() / "Sound/UI/ui_Lock.wav", "");
  (void)AssetManager::Instance();
  AssetManager::LoadAllSoundEffects();
  EXPECT_TRUE(AssetManager::ExistsObject("ui_Button01"));
  EXPECT_NE(AssetManager::GetObject<engine::AudioClip>("ui_Lock"), nullptr);
  EXPECT_EQ(CountLog("重复的音效名称 ui_Button01"), 1u);
  AssetManager::Release(false, false);
  EXPECT_TRUE(AssetManager::ExistsObject("ui_Lock")) << "sound effects are static entries";
}

}  // namespace
}  // namespace assets::testing
