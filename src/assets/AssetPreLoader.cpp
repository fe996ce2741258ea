#include "assets/AssetPreLoader.h"

#include <filesystem>
#include <unordered_set>

#include "app/Debuger.h"
#include "app/Encrypter.h"
#include "app/PathHelper.h"
#include "app/UrlUtil.h"
#include "assets/ManifestLine.h"
#include "assets/QLDataHost.h"
#include "assets/RawFolders.h"
#include "assets/TextLines.h"
#include "data/DataManager.h"
#include "engine/Destroy.h"
#include "engine/Engine.h"
#include "platform/FileUtil.h"

namespace {

constexpr const char* kExcludedKey = "LoginTextCsvData.cb";
constexpr std::string_view kTableExtension = ".cb";

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The plain tables of a desktop build: the readable sources in the resource
// folder.
std::filesystem::path CsvFolder() { return engine::Engine::Current().Cache().Root() / "tables"; }

// The lines are views into the file's bytes, which the store keeps: the rows
// read their cells from them, nothing is copied on the way.
void FillTable(const std::string& key, std::vector<uint8_t> bytes) {
  std::vector<std::string_view> lines =
      SplitTextLineViews(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  DataManager::FillCsvData(PathHelper::GetFileNameWithoutExt(key), std::move(bytes), std::move(lines));
}

}  // namespace

void AssetPreLoader::Begin(engine::GameObject& go, ProgressAction onProgress, FinishAction onFinish) {
  if (_instance) return;
  AssetPreLoader& loader = go.AddComponent<AssetPreLoader>();
  loader.onProgress = std::move(onProgress);
  loader.onFinish = std::move(onFinish);
}

void AssetPreLoader::Awake() {
  if (AssetPreLoader* other = _instance.Get(); other && other != this) {
    engine::Destroy(*this);
    return;
  }
  _instance = this;
}

void AssetPreLoader::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void AssetPreLoader::Start() {
  if (_instance.Get() != this) return;
  failedTables_.clear();
  std::vector<std::string> list = GetPreLoads();
  if (mTotalSize == 0) {
    mCurrent.reset();
    Finish();
    return;
  }
  StartRoutine(LoadAsync(std::move(list)));
}

std::vector<std::string> AssetPreLoader::GetPreLoads() {
  mTotalSize = 0;
  mLoadedSize = 0;
  mKeySizeMap.clear();
  std::vector<std::string> list;
  list.reserve(200);
  const std::string path = RawFolders::FindFile(ManifestLine::kManifestName);
  if (path.empty()) {
    Debuger::LogError(std::string("找不到数据清单 ") + ManifestLine::kManifestName);
    return list;
  }
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    Debuger::LogError("读取数据清单失败 " + path + ": " + bytes.Error());
    return list;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.Value().data()), bytes.Value().size());
  const std::vector<std::string_view> lines = SplitTextLineViews(WithoutUtf8Bom(text));
  std::unordered_set<std::string> repeated;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::optional<ManifestLine> line = ManifestLine::Parse(lines[i], path, i + 1);
    if (!line || !line->preload || line->key == kExcludedKey) continue;
    // Only table files can be loaded; counting another file's size would
    // keep the share below 1 and the preload from ever finishing.
    if (!EndsWith(line->key, kTableExtension)) {
      Debuger::LogWarning("预加载跳过非表格文件 " + line->key);
      continue;
    }
    // A key listed again would load its table twice and count its size
    // twice, so the share could never reach 1: the first listing stands.
    if (mKeySizeMap.contains(line->key)) {
      if (repeated.insert(line->key).second) Debuger::LogWarning("数据清单重复列出 " + line->key + "，只加载一次");
      continue;
    }
    list.push_back(line->key);
    mKeySizeMap.emplace(line->key, line->size);
    mTotalSize += line->size;
  }
  return list;
}

engine::Routine AssetPreLoader::LoadAsync(std::vector<std::string> list) {
  for (const std::string& key : list) {
    co_await engine::NextFrame();
    if (QLDataHost::source == QLDataHost::Source::LocalCSV) {
      const std::filesystem::path file = CsvFolder() / (PathHelper::GetFileNameWithoutExt(key) + ".csv");
      auto bytes = platform::ReadFileBytes(file);
      if (bytes) {
        OnCsvHandle(key, bytes.Value());
      } else {
        OnLoadFailed(key, bytes.Error());
      }
    } else {
      auto bytes = RawFolders::ReadFile(key);
      if (bytes) {
        OnDataHandle(key, std::move(bytes.Value()));
      } else {
        OnLoadFailed(key, bytes.Error());
      }
    }
    if (finished_) co_return;
    co_await engine::NextFrame();
  }
  // Reached when the loaded share never came to 1: a table failed, or the
  // manifest's sizes do not add up.
  Finish();
}

void AssetPreLoader::OnDataHandle(const std::string& key, std::vector<uint8_t> bytes) {
  Encrypter::EncodeXor(bytes, Encrypter::cbKeys());
  FillTable(key, std::move(bytes));
  OnLoadCallback(key);
}

void AssetPreLoader::OnCsvHandle(const std::string& key, const std::vector<uint8_t>& bytes) {
  FillTable(key, bytes);
  OnLoadCallback(key);
}

void AssetPreLoader::OnLoadFailed(const std::string& key, const std::string& error) {
  Debuger::LogError("表格加载失败 " + key + ": " + error);
  failedTables_.push_back(key);
  mCurrent = key;
}

void AssetPreLoader::OnLoadCallback(const std::string& key) {
  mCurrent = key;
  mLoadedSize += mKeySizeMap[key];
  const float fraction = static_cast<float>(mLoadedSize) / static_cast<float>(mTotalSize);
  if (fraction != 1.0f) {
    if (onProgress) onProgress(key, fraction);
  } else {
    Finish();
  }
}

void AssetPreLoader::Finish() {
  if (finished_) return;
  finished_ = true;
  engine::Destroy(*this);
  if (onProgress) onProgress(mCurrent, 1.0f);
  if (onFinish) onFinish();
}
