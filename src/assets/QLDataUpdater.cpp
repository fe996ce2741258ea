/*
 * Advances the update by at most one step per frame, with mStep naming the step to run next. A
 * download step goes through StartDownload, which parks the machine in Wait; RunWait then polls
 * the downloader and hands the outcome to a handler chosen by mPreStep, which stores the following
 * step. ReadLocalManifest must run before the first comparison, because it brings the local
 * manifest into line with the files really on disk. Failures meet in OnFailed, which pauses until
 * Retry. The manifest goes to a worker job, and that job sets the last step.
 */
#include "assets/QLDataUpdater.h"

#include <any>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/AsyncManager.h"
#include "app/Debuger.h"
#include "app/FileUtil.h"
#include "app/GameSettings.h"
#include "app/UrlUtil.h"
#include "assets/AssetManager.h"
#include "assets/ManifestLine.h"
#include "assets/QLDataHost.h"
#include "assets/RawFolders.h"
#include "assets/TextLines.h"
#include "engine/Destroy.h"
#include "engine/GameObject.h"
#include "platform/FileUtil.h"

namespace {

constexpr const char* kLocalManifestOrigin = "本地 ZZZQLCBFILE";
constexpr const char* kServerManifestOrigin = "服务器 ZZZQLCBFILE";

// A byte count in megabytes with two decimals, worked out in single
// precision as the progress text has always shown it.
std::string Megabytes(uint32_t bytes) {
  // For example, 1572864 bytes give 1.5 and the text "1.50".
  const float megabytes = static_cast<float>(bytes) * (1.0f / 1048576.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(megabytes));
  return text;
}

float Fraction(uint32_t done, uint32_t total) {
  // Entries may all claim size 0; the bar then waits for the end instead of
  // showing a division by zero.
  return total == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(total);
}

std::string ToText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

void QLDataUpdater::Begin(engine::GameObject& go, ProgressAction onProgress, FinishAction finish) {
  if (inst_) return;
  QLDataUpdater& updater = go.AddComponent<QLDataUpdater>();
  updater.onProgress = std::move(onProgress);
  updater.onFinish = std::move(finish);
}

void QLDataUpdater::Retry(const std::string&, const std::string&) {
  mPause = false;
  mStep->store(mCurStep);
}

void QLDataUpdater::Finish() { mStep->store(Step::Finish); }

void QLDataUpdater::Awake() {
  if (QLDataUpdater* other = inst_.Get(); other && other != this) {
    engine::Destroy(*this);
    return;
  }
  inst_ = this;
}

// A duplicate turned away by Awake does nothing here. started_ is set last, so Update stays idle
// until the local manifest has been read.
void QLDataUpdater::Start() {
  if (inst_.Get() != this) return;
  mDownloader = std::make_shared<QLAssetDownloader>();
  mStep->store(Step::HashmapHash);
  mPreStep = Step::None;
  mShowSize.clear();
  ReadLocalManifest();
  started_ = true;
}

void QLDataUpdater::OnDestroy() {
  if (inst_.Get() == this) inst_.Reset();
  mDownloader.reset();
}

// Hashes the files listed in the local manifest again and rewrites the manifest where a digest no
// longer fits. If a listed file is in neither raw folder, CurrentHash gives an empty string, the
// rewritten text gets another digest, and the comparison in OnHashmapHash leads to the Hashmap
// step.
void QLDataUpdater::ReadLocalManifest() {
  mLocalCfgMap.Clear();
  const std::string path = GetRawPath(LOCAL_FILES_NAME, false);
  std::error_code ignored;
  // Without a local manifest the map stays empty, so OnHashmap compares each server entry with an
  // empty digest.
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return;
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    Debuger::LogError("读取本地清单失败 " + path + ": " + bytes.Error());
    return;
  }
  const std::string text = ToText(bytes.Value());
  const std::vector<std::string> lines = SplitTextLines(WithoutUtf8Bom(text));
  bool changed = false;
  std::vector<std::string> rewritten;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::optional<ManifestLine> line = ManifestLine::Parse(lines[i], kLocalManifestOrigin, i + 1);
    if (!line) continue;
    // A file changed or deleted since the last update is caught here, so
    // the server's manifest is fetched and the file again with it.
    if (std::string current = RawFolders::CurrentHash(line->key); current != line->hash) {
      // Copied before the next line moves current away.
      line->fields[1] = current;
      line->hash = std::move(current);
      changed = true;
    }
    rewritten.push_back(line->Join());
    mLocalCfgMap.Set(QLAssetCfg(*line));
  }
  // An unchanged manifest is left byte for byte as it was, since its own digest is what gets
  // compared with the server's.
  if (!changed) return;
  std::string joined;
  for (size_t i = 0; i < rewritten.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += rewritten[i];
  }
  if (auto status = platform::WriteFileAtomically(path, joined); !status) {
    Debuger::LogError("改写本地清单失败 " + path + ": " + status.Error());
  }
}

void QLDataUpdater::Update() {
  if (mPause || !started_) return;
  switch (mStep->load()) {
    case Step::None:
      break;
    case Step::HashmapHash:
      // Nothing is known yet to check this file against, hence no digest.
      StartDownload(Step::HashmapHash, SERVER_HASH_NAME, std::nullopt);
      break;
    case Step::Hashmap:
      // The digest file names the manifest's digest: a manifest garbled on
      // the way is refused like any other download.
      StartDownload(Step::Hashmap, LOCAL_FILES_NAME,
                    mServerHash.empty() ? std::nullopt : std::optional<std::string>(mServerHash));
      break;
    case Step::Update: {
      // The failed key was already taken off the queue, so it is held in mRetry and goes ahead of
      // the remaining ones.
      if (mRetry) {
        mCurrent = *mRetry;
        mRetry.reset();
      } else if (!mUpdateQueue.empty()) {
        mCurrent = mUpdateQueue.front();
        mUpdateQueue.pop_front();
      } else {
        mStep->store(Step::Patch);
        break;
      }
      mDownloader->OnProgress = [this](uint64_t received) { OnItemProgress(received); };
      // OnHashmap registered the entry; its digest lets the downloader check the file.
      const QLAssetCfg* cfg = AssetManager::GetCfg(mCurrent);
      StartDownload(Step::Update, mCurrent, cfg ? std::optional<std::string>(cfg->hash) : std::nullopt);
      break;
    }
    case Step::Patch:
      // None must be stored before the job starts. Stored afterwards, it could overwrite the
      // Finish set by the worker, and the update would never end.
      mStep->store(Step::None);
      mPreStep = Step::None;
      PatchHandleAsync();
      break;
    case Step::Finish:
      // Keeps OnFinish from running a second time if another Update comes before the component is
      // gone.
      mStep->store(Step::None);
      OnFinish();
      break;
    case Step::Wait:
      RunWait();
      break;
  }
}

// mPreStep tells the result handlers which step the download belonged to; mCurStep is the step
// Retry goes back to.
void QLDataUpdater::StartDownload(Step step, const std::string& key, const std::optional<std::string>& hash) {
  mCurStep = step;
  mPreStep = step;
  mStep->store(Step::Wait);
  mDownloader->DoWork(GetServerUrl(key), key, hash);
}

void QLDataUpdater::RunWait() {
  switch (mDownloader->State) {
    case QLAssetState::Idle:
    case QLAssetState::Work:
      return;
    case QLAssetState::Succeed: {
      // A success without data counts as an empty file.
      std::vector<uint8_t> body = mDownloader->Data ? std::move(*mDownloader->Data) : std::vector<uint8_t>();
      OnSucceed(std::move(body), mDownloader->UserData);
      break;
    }
    case QLAssetState::Error:
      OnError();
      break;
    case QLAssetState::Timeout:
      OnTimeout();
      break;
    case QLAssetState::LossData:
      OnLossData();
      break;
  }
  // Comes after the handlers, which still read the key, URL and error text from the downloader.
  mDownloader->Free();
}

void QLDataUpdater::OnSucceed(std::vector<uint8_t> body, const std::string& key) {
  switch (mPreStep) {
    case Step::HashmapHash:
      OnHashmapHash(ToText(body));
      break;
    case Step::Hashmap:
      OnHashmap(ToText(body));
      break;
    case Step::Update:
      OnUpdated(body, key);
      break;
    default:
      break;
  }
}

// The digest is compared exactly as received. On a match the manifest is not fetched, so
// AssetManager gets its entries from the local map instead.
void QLDataUpdater::OnHashmapHash(std::string body) {
  mServerHash = std::move(body);
  const std::string local = GetLocalHashmapHash();
  Debuger::Log(mServerHash + "   本地hash " + local);
  if (mServerHash == local) {
    SendLocalMapToAssetManager();
    mStep->store(Step::Finish);
  } else {
    mStep->store(Step::Hashmap);
  }
}

void QLDataUpdater::OnHashmap(std::string body) {
  // Kept whole, including a byte order mark, because Patch writes this very text and its digest
  // has to equal the server's at the next start.
  mServerFiles = std::move(body);
  const std::vector<std::string> lines = SplitTextLines(WithoutUtf8Bom(mServerFiles));
  mUpdateQueue.clear();
  mTotalUpdateSize = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::optional<ManifestLine> line = ManifestLine::Parse(lines[i], kServerManifestOrigin, i + 1);
    if (!line) continue;
    const QLAssetCfg cfg(*line, GetLocalItemHash(line->key));
    // Entries that are up to date are registered too; only the outdated ones join the queue and
    // the total.
    AssetManager::AddCfg(cfg);
    if (!cfg.needUpdate) continue;
    mUpdateQueue.push_back(cfg.key);
    mTotalUpdateSize += cfg.size;
    mShowSize = "已下载<color=#00BF00>0兆</color>/" + Megabytes(mTotalUpdateSize) + "兆";
  }
  Debuger::Log("需要下载更新的文件 " + std::to_string(mUpdateQueue.size()));
  // The "code" folder below the raw folder is left alone: no file there is
  // known to be obsolete, and nothing in the client reads it.
  if (!mUpdateQueue.empty()) {
    mStep->store(Step::Update);
    mUpdatedSize = 0;
    if (onProgress) onProgress(std::nullopt, 0.0f);
  } else {
    // The manifests can differ though no file needs fetching. Patch still stores the new one, so
    // that the next start finds equal digests.
    mStep->store(Step::Patch);
    if (onProgress) onProgress(std::nullopt, 1.0f);
  }
}

// Writes the file before moving on; a failed write pauses the update like a failed download. The
// key left the queue when its download began, so an empty queue means this was the last file.
// Progress adds the manifest's size, the same measure the total was summed from.
void QLDataUpdater::OnUpdated(const std::vector<uint8_t>& body, const std::string& key) {
  const std::string path = GetRawPath(key, true);
  if (auto status = platform::WriteFileAtomically(path, body); !status) {
    Debuger::LogError("写入文件失败 " + path + ": " + status.Error());
    OnFailed("资源写入失败");
    return;
  }
  mStep->store(mUpdateQueue.empty() ? Step::Patch : Step::Update);
  if (const QLAssetCfg* cfg = AssetManager::GetCfg(key)) mUpdatedSize += cfg->size;
  ShowProgress(mUpdatedSize);
}

void QLDataUpdater::OnError() {
  Debuger::LogError("url " + mDownloader->Url + "  下载出错 " + mDownloader->ErrorDetail);
  OnFailed(mDownloader->Error.value_or("资源下载出错"));
}

void QLDataUpdater::OnTimeout() {
  Debuger::LogError("url " + mDownloader->Url + "  mRetry " + mDownloader->UserData);
  OnFailed("资源下载超时");
}

void QLDataUpdater::OnLossData() {
  Debuger::LogError("url " + mDownloader->Url + "  mRetry " + mDownloader->UserData);
  OnFailed("资源校验失败");
}

// Goes back to the failed step but holds it there through mPause.
void QLDataUpdater::OnFailed(const std::string& error) {
  const std::string key = mDownloader->UserData;
  // Only a data file is fetched again by name; the digest file and the
  // manifest are fetched again by their own steps, and a name of theirs
  // left here would later be downloaded as if it were a data file.
  if (mPreStep == Step::Update) {
    mRetry = key;
  } else {
    mRetry.reset();
  }
  mPause = true;
  mStep->store(mPreStep);
  // Called last, so that a callback may call Retry at once without its changes being overwritten
  // here.
  if (onError) onError(key, error);
}

// Adds the running file's bytes to the finished ones without storing the sum. With 1048576 bytes
// finished, 524288 received and a total of 2097152, the text shows 1.50 of 2.00 and the fraction
// is 0.75.
void QLDataUpdater::OnItemProgress(uint64_t received) {
  if (mPreStep != Step::Update) return;
  ShowProgress(mUpdatedSize + static_cast<uint32_t>(received));
}

void QLDataUpdater::ShowProgress(uint32_t done) {
  mShowSize = "已下载<color=#00BF00>" + Megabytes(done) + "兆</color>/" + Megabytes(mTotalUpdateSize) + "兆";
  if (onProgress) onProgress(mShowSize, Fraction(done, mTotalUpdateSize));
}

// Stores the manifest only after the files. If the update stops when A is replaced but B is not,
// and the old manifest lists both, the next ReadLocalManifest records A's new digest and only B is
// fetched again.
void QLDataUpdater::PatchHandleAsync() {
  // The manager steps the job queue each frame, so it must exist.
  (void)AsyncManager::Instance();
  // The job captures copies and the shared step, not this, so it does not depend on the
  // component's lifetime. The path is worked out, and its folder made, before the job starts.
  AsyncManager::StartThread(
      [step = mStep, text = mServerFiles, path = GetRawPath(LOCAL_FILES_NAME, true)](std::any) -> std::any {
        // A failed write only costs the next start-up a fresh comparison; the
        // update must still come to its end.
        try {
          if (auto status = platform::WriteFileAtomically(path, text); !status) {
            Debuger::LogError("写入本地清单失败 " + path + ": " + status.Error());
          }
        } catch (const std::exception& error) {
          Debuger::LogError(std::string("写入本地清单失败: ") + error.what());
        }
        step->store(Step::Finish);
        return {};
      },
      std::any());
}

// Members are still read after Destroy, so this relies on the object lasting until the method
// returns.
void QLDataUpdater::OnFinish() {
  engine::Destroy(*this);
  if (onProgress) onProgress(mShowSize, 1.0f);
  if (onFinish) onFinish(mHasCodeUpdated);
}

void QLDataUpdater::SendLocalMapToAssetManager() { AssetManager::AddCfgs(mLocalCfgMap); }

std::string QLDataUpdater::GetServerUrl(const std::string& key) { return UrlUtil::Combine(QLDataHost::Url, key); }

// An unsafe key or an unset folder gives an empty path. If the folder cannot be made, the path is
// returned all the same and the later write reports its own failure.
std::string QLDataUpdater::GetRawPath(const std::string& key, bool ensure) {
  const std::string path = RawFolders::WritablePath(key);
  if (ensure && !path.empty()) {
    if (auto status = FileUtil::EnsureFileParent(path); !status) {
      Debuger::LogError("创建文件夹失败 " + path + ": " + status.Error());
    }
  }
  return path;
}

std::string QLDataUpdater::GetLocalHashmapHash() { return RawFolders::CurrentHash(LOCAL_FILES_NAME); }

// Empty for a key the local manifest does not list.
std::string QLDataUpdater::GetLocalItemHash(const std::string& key) const {
  const QLAssetCfg* cfg = mLocalCfgMap.Find(key);
  return cfg ? cfg->hash : std::string();
}
