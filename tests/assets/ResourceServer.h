#pragma once

#include <httplib.h>
#include <poll.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace assets::testing {

// A resource server on 127.0.0.1 for one test: publishes a folder's files below
// "/res/Android/1.0.0/", records which files were asked for, and can hold the
// reply of one file back until told to let it go. Its state is shared with
// the server's threads.
class ResourceServer {
 public:
  static constexpr const char* kPrefix = "/res/Android/1.0.0/";

  ResourceServer() {
    server_.Get(R"(/res/Android/1\.0\.0/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string key = request.matches[1];
      std::unique_lock lock(mutex_);
      requests_.push_back(key);
      if (key == stallKey_) {
        stallEntered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return stopping_ || key != stallKey_; });
      }
      auto found = files_.find(key);
      if (found == files_.end()) {
        response.status = 404;
        return;
      }
      if (key == cutOffKey_) {
        // Announces the whole file, sends half of it and hangs up.
        const std::string half = found->second.substr(0, found->second.size() / 2);
        response.set_content_provider(found->second.size(), "application/octet-stream",
                                      [half](size_t offset, size_t, httplib::DataSink& sink) {
                                        if (offset == 0 && !half.empty()) return sink.write(half.data(), half.size());
                                        return false;
                                      });
        return;
      }
      response.set_content(found->second, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    WaitReal([this] { return server_.is_running(); });
  }

  ~ResourceServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    WaitReal([this] { return server_.is_running(); });
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  [[nodiscard]] int Port() const { return port_; }
  [[nodiscard]] std::string BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + kPrefix;
  }

  // Publishes every file of the folder (subfolders included) by its relative path.
  void PublishFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      Publish(std::filesystem::relative(entry.path(), folder).generic_string(),
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
  }
  void Publish(const std::string& key, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[key] = std::move(bytes);
  }
  // The file is no longer there: asking for it gets 404.
  void Remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    files_.erase(key);
  }
  [[nodiscard]] std::string File(const std::string& key) {
    std::lock_guard lock(mutex_);
    return files_[key];
  }

  void StallOn(std::string key) {
    std::lock_guard lock(mutex_);
    stallKey_ = std::move(key);
    stallEntered_ = false;
  }
  // The file's replies break off in the middle of its bytes.
  void CutOffOn(std::string key) {
    std::lock_guard lock(mutex_);
    cutOffKey_ = std::move(key);
  }
  void ReleaseStall() {
    {
      std::lock_guard lock(mutex_);
      stallKey_.clear();
    }
    changed_.notify_all();
  }
  [[nodiscard]] bool StallEntered() {
    std::lock_guard lock(mutex_);
    return stallEntered_;
  }

  [[nodiscard]] std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Waits for the server's own thread in steps of 1 ms, giving up after 5 s.
  static void WaitReal(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) ::poll(nullptr, 0, 1);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> requests_;
  std::string stallKey_;
  std::string cutOffKey_;
  bool stallEntered_ = false;
  bool stopping_ = false;
};

}  // namespace assets::testing
