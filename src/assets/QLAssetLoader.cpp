#include "assets/QLAssetLoader.h"

#include <stdexcept>

#include "app/StringUtil.h"
#include "app/TextFormat.h"
#include "assets/AssetManager.h"
#include "assets/QLAsset.h"
#include "assets/RawFolders.h"
#include "platform/WebClient.h"

void QLAssetLoader::DoWork(std::optional<QLAssetRequest> req) {
  if (!req) throw std::invalid_argument("req can not be null");
  Free();
  Request = std::move(req);
  State = QLAssetLoaderState::Work;
  AssetManager::Instance()->StartRoutine(LoadCore(weak_from_this(), work_));
}

void QLAssetLoader::Free() {
  ++work_;
  State = QLAssetLoaderState::Idle;
  IsSuccess = false;
  Error.reset();
  Request.reset();
  mainAsset.reset();
}

engine::Routine QLAssetLoader::LoadCore(std::weak_ptr<QLAssetLoader> weak, uint64_t work) {
  co_await engine::NextFrame();
  std::shared_ptr<platform::WebRequest> request;
  std::string key;
  {
    auto self = weak.lock();
    if (!self || self->work_ != work) co_return;
    key = self->Request->key;
    std::string path = RawFolders::FindFile(key);
    // A key that names no file (or an unsafe one) still goes through the
    // request, which then fails with a reason.
    if (path.empty()) path = RawFolders::ReadOnlyPath(key);
    request = AssetManager::Instance()->WebRequests().Get(StringUtil::WrapProtocol(path));
  }
  // Polled by hand: a capturing condition handed to co_await is released
  // twice by this compiler's coroutines.
  do {
    co_await engine::NextFrame();
  } while (!request->IsDone());
  auto self = weak.lock();
  if (!self || self->work_ != work) co_return;
  self->State = QLAssetLoaderState::Done;
  if (request->Succeeded()) {
    self->mainAsset = std::make_shared<QLBundleAsset>(key, request->Body());
    self->IsSuccess = true;
    self->Error.reset();
  } else {
    self->IsSuccess = false;
    self->mainAsset.reset();
    self->Error = TextFormat::Format("获取{0} Error:{1}", {key, request->Error()});
  }
}
