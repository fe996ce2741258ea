#pragma once

#include <memory>
#include <string>

#include "app/BaseBehaviour.h"

class HttpRequest;
struct PendingPurchase;
struct SdkPayload;

// Receives the platform SDK's answers (one text each, named by the callback)
// and turns them into the client's next step: quitting after a failed
// initialisation, the account-server login after an SDK login and the age
// gate that follows it, the login again after an SDK logout, quitting after
// the SDK's exit flow, and the report of a paid purchase to the game server,
// kept as a pending purchase first so that nothing paid is lost. An answer
// that lacks what its callback needs is that callback's failure. The log
// shows each answer's word, result code and order id, never its data.
// Each frame it takes the answers GameSDK's queue holds from earlier frames.
// One per run, on the boot object; main thread.
class LumenSDKListener : public BaseBehaviour {
 public:
  // What the loading window calls after the preload; nothing to do.
  void Init() {}

  // Runs the callback of that name; an unknown name is logged and dropped.
  void Receive(const std::string& name, const std::string& text);

  void AndroidSDKInitCallback(const std::string& info);
  void AndroidSDKLoginCallback(const std::string& info);
  void AndroidSDKLogoutCallback(const std::string& info);
  void AndroidSDKExitCallback(const std::string& info);
  // A payment through the channel's SDK; on channels 6 and 7 the client
  // reports it to the game server itself.
  void AndroidSDKPayCallback(const std::string& info);
  // A store purchase: its order text, "" or "cancle".
  void OnIAPCallback(const std::string& orderInfo);
  void OnSuperSDKCallback(const std::string& payinfo);

  // The age gate after an SDK account login; store: the Tencent store's
  // route, which also closes its login choice.
  static void AgeContinuation(bool store);

 protected:
  void Update() override;

 private:
  // Closes the busy overlay and shows the SDK's error (or, for an answer
  // that is not well formed, the text given), whose OK quits.
  static void ShowFailure(const SdkPayload& payload, const char* malformedText);
  // A payment answer that cannot be reported: the overlay goes, and the
  // player is told.
  static void ShowPayParameterError();
  // Keeps the purchase, then reports it.
  static void ReportPurchase(const std::string& recordText, const PendingPurchase& purchase);
  // The account step of the channel again, after a refused login.
  static void RestartAccountStep();

  // The account-server login sent for an SDK login. When it ends without
  // success (the server refused it), the busy overlay goes: the refusal's
  // popup is the request catalogue's, which does not know of the overlay.
  std::weak_ptr<HttpRequest> accountLogin_;
  bool waitingAccountLogin_ = false;
};
