#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace sandbox {

// The resource server: the files of one folder (the packed tables, their
// manifest "ZZZQLCBFILE" and its digest "ZZZhash") over HTTP GET, at
// "/<key>" and below the client's version path "/Android/<version>/<key>".
// A key that could leave the folder (".." steps, absolute paths, links
// pointing out) gets 404 like a missing file; a request with a body is
// refused (413). Handlers run on the HTTP
// server's threads and only read.
class ResourceService {
 public:
  explicit ResourceService(std::filesystem::path folder);

  void Mount(httplib::Server& server) const;
  // The file a request path names inside the folder; nothing when it names
  // none or would leave the folder.
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace sandbox
