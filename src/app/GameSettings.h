#pragma once

#include <string>

#include "app/ClientConfig.h"

// The data folders and the hidden developer modes, decided once at start-up.
// A mode switches on only when its marker file in the writable "raw" folder
// has the MD5 digest that the configuration names for it; the shipped
// configuration names none, so the modes stay off. The boot calls Initialize
// with the platform's folders; a first use before that initialises from the
// active configuration. Read from any thread after start-up.
class GameSettings {
 public:
  struct Sources {
    // The writable data folder (the platform's persistent folder).
    std::string dataFolder;
    // The read-only folder that ships with the build.
    std::string readOnlyFolder;
    ClientConfig::HiddenModeDigests digests;
  };

  static constexpr const char* kAutoAdventureMarker = "冒险自动连续屏蔽买宠升神将随机事件.txt";
  static constexpr const char* kDebugMarker = "把这个文件放在SDCard中开启debug功能.txt";
  static constexpr const char* kEggshellMarker = "把这个文件放在SDCard中开启超能功能.txt";

  // Sets the folders (creating the writable ones) and runs the marker tests.
  // Running it again starts over.
  static void Initialize(const Sources& sources);

  [[nodiscard]] static std::string DATA_FOLDER();
  [[nodiscard]] static std::string RAW_FOLDER();
  [[nodiscard]] static std::string RAW_READONLY_FOLDER();
  [[nodiscard]] static std::string LOG_FOLDER();

  [[nodiscard]] static bool Debug();
  // Kept for callers of the debug switch; the switch follows the marker only.
  static void SetDebug(bool enable) {}
  [[nodiscard]] static bool AutoAdventure();
  static void SetAutoAdventure(bool enable);
  [[nodiscard]] static bool Eggshell();
  static void SetEggshell(bool enable);

  // True when the file exists and its MD5 equals the digest, ignoring case;
  // an empty digest never matches, and a file that cannot be read fails.
  [[nodiscard]] static bool MarkerMatches(const std::string& file, const std::string& digest);
};
