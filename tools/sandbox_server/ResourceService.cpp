#include "ResourceService.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "SandboxLog.h"
#include "assets/RawFolders.h"

namespace sandbox {
namespace {

constexpr std::string_view kPlatformFolder = "Android/";

// "Android/<version>/<key>" names <key>; any other path is the key itself.
std::string_view KeyOf(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.starts_with(kPlatformFolder)) {
    const std::string_view rest = path.substr(kPlatformFolder.size());
    const std::size_t slash = rest.find('/');
    if (slash != std::string_view::npos) return rest.substr(slash + 1);
  }
  return path;
}

}  // namespace

ResourceService::ResourceService(std::filesystem::path folder) {
  std::error_code error;
  folder_ = std::filesystem::weakly_canonical(folder, error);
  if (error) folder_ = std::move(folder);
}

std::optional<std::filesystem::path> ResourceService::Resolve(std::string_view requestPath) const {
  const std::string_view key = KeyOf(requestPath);
  if (!RawFolders::IsSafeKey(key)) return std::nullopt;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::weakly_canonical(folder_ / std::string(key), error);
  if (error) return std::nullopt;
  // A link inside the folder may still point out of it.
  const auto [folderEnd, fileAt] = std::mismatch(folder_.begin(), folder_.end(), file.begin(), file.end());
  if (folderEnd != folder_.end() || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

void ResourceService::Mount(httplib::Server& server) const {
  // Its one route reads no body, so none is taken: one announced is refused
  // at once instead of being held while it arrives.
  server.set_payload_max_length(0);
  server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    const auto file = Resolve(request.path);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!file || !in) {
      SandboxLog::Write("resources", "404 " + request.path);
      response.status = 404;
      return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SandboxLog::Write("resources", "sent " + request.path + " (" + std::to_string(bytes.size()) + " bytes)");
    response.set_content(std::move(bytes), "application/octet-stream");
  });
}

}  // namespace sandbox
