#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "screens/GameSDK.h"
#include "screens/ISdkBridge.h"

namespace screens_testing {

// A scriptable platform SDK: one channel id for the whole run, every call
// recorded with its arguments, and for chosen methods a scripted answer (a
// callback name and its JSON text, well-formed or not) posted to GameSDK's
// queue, so that it reaches the listener in a later frame as the real SDK's
// would. Main thread.
class SdkDouble final : public ISdkBridge {
 public:
  struct Call {
    std::string method;
    std::vector<SdkArg> args;
  };
  struct Answer {
    std::string callback;
    std::string text;
  };

  explicit SdkDouble(int32_t channel) : channel_(channel) {}

  using Reply = std::function<std::vector<Answer>(const std::vector<SdkArg>& args)>;

  // Each call of the method posts the answers in order; they repeat.
  void Script(const std::string& method, std::vector<Answer> answers) {
    scripts_[method] = [answers = std::move(answers)](const std::vector<SdkArg>&) { return answers; };
  }
  // Answers made from the call's arguments (a payment's order number).
  void Script(const std::string& method, Reply reply) { scripts_[method] = std::move(reply); }
  // A message the SDK sends on its own (a logout inside the SDK).
  static void Post(const std::string& callback, const std::string& text) { GameSDK::Messages().Post(callback, text); }
  void SetQQResult(int32_t result) { qqResult_ = result; }
  // Between the cases of a table; within one run the channel never changes.
  void SetChannel(int32_t channel) { channel_ = channel; }

  [[nodiscard]] int32_t CallStaticInt(std::string_view method) override {
    calls_.push_back({std::string(method), {}});
    if (method == "native_sdk_channalid") return channel_;
    if (method == "native_inapptoqq") return qqResult_;
    return 0;
  }
  void CallStatic(std::string_view method, const std::vector<SdkArg>& args) override {
    calls_.push_back({std::string(method), args});
    if (auto found = scripts_.find(std::string(method)); found != scripts_.end()) {
      for (const Answer& answer : found->second(args)) Post(answer.callback, answer.text);
    }
  }
  [[nodiscard]] std::string DeviceIdentifier() override { return "device-1"; }

  // The calls other than the channel id, in order.
  [[nodiscard]] std::vector<Call> Requests() const {
    std::vector<Call> requests;
    for (const Call& call : calls_) {
      if (call.method != "native_sdk_channalid") requests.push_back(call);
    }
    return requests;
  }
  [[nodiscard]] std::vector<std::string> RequestNames() const {
    std::vector<std::string> names;
    for (const Call& call : Requests()) names.push_back(call.method);
    return names;
  }
  [[nodiscard]] int ChannelQueries() const {
    int count = 0;
    for (const Call& call : calls_) count += call.method == "native_sdk_channalid" ? 1 : 0;
    return count;
  }
  void ClearCalls() { calls_.clear(); }

 private:
  int32_t channel_;
  int32_t qqResult_ = 1;
  std::vector<Call> calls_;
  std::map<std::string, Reply> scripts_;
};

}  // namespace screens_testing
