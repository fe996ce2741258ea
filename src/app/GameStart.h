#pragma once

#include <cstdint>
#include <string>

#include "app/BaseBehaviour.h"
#include "app/ClientConfig.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// The boot behaviour, the first game code that runs. Its creation hook copies
// the configured flags into the logging facade, starts the root object (and so
// the managers) and chooses the first game-server address; before its first
// frame it starts loading the UI text table and opens the first window. A
// second boot object destroys itself. Lives for the whole run; main thread.
class GameStart : public BaseBehaviour {
 public:
  // The fields a designer set on the boot object, from the configuration.
  explicit GameStart(const ClientConfig& config);

  [[nodiscard]] static GameStart* Inst() { return inst_.Get(); }

  bool enableLog = false;
  bool enableStory = false;
  bool ConnectRelease = false;
  std::string ClientVer;
  std::string ResourceVer;
  std::string TestIp;
  std::string LoginPort;
  bool autoCoin = false;
  bool autoDrop = false;
  bool autoExp = false;
  bool autoTime = false;
  bool autoBoss = false;
  bool autoPet = false;
  bool autoCon = false;
  // "Android", "IOS" or "PC".
  std::string curPlatform;

  struct ServerAddress {
    std::string host;
    int32_t port = 0;
  };
  // The explicit test address when TestIp and LoginPort are both set; else in
  // release builds one of the two release addresses at random, each half the
  // time; else the second development address (logging "randIndex 2").
  [[nodiscard]] ServerAddress ChooseServerAddress() const;

  // Starts the routine that loads the UI text table.
  void LoadSound();
  // Loads "textConfig.cb" from the writable "raw" folder, or the read-only one
  // when the writable one has none, into the store.
  engine::Routine LoadLocal();

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Handle<GameStart> inst_;
  ClientConfig::ServerAddress releaseAddresses_[2];
  ClientConfig::ServerAddress developmentAddress_;
};
