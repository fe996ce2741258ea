/*
 * Supplies the device values sent when no deviceInfo hook is set, and gives each language value
 * the text the requests use.
 */
#include "net/account/AccountHooks.h"

#include "app/ClientConfig.h"
#include "app/Debuger.h"
#include "app/GameStart.h"
#include "engine/Engine.h"

AccountDeviceInfo DefaultDeviceInfo() {
  AccountDeviceInfo info;
  info.appVersion = ClientConfig::Active().ClientVer;
  // GameStart::Inst() is reached only while an engine exists; otherwise boot is null and plat
  // falls back to 1.
  const GameStart* boot = engine::Engine::Exists() ? GameStart::Inst() : nullptr;
  info.plat = boot && boot->curPlatform == "Android" ? 2 : 1;
  info.language = Debuger::language;
  info.channel = 0;
  info.phoneIden = "A-";
  info.packName = "office";
  return info;
}

const char* LanguageName(eLanguage language) {
  switch (language) {
    case eLanguage::zhCN:
      return "zhCN";
    case eLanguage::zhHantCN:
      return "zhHantCN";
    case eLanguage::English:
      return "English";
    case eLanguage::None:
      break;
  }
  return "None";
}
