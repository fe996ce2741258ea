#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/eLanguage.h"

// UI texts by numeric text id in the current language, read from the text
// table rows in the store at every lookup, so a language change shows at the
// next lookup. An unknown id or language gives the caller's default. "$" in
// a text stands for a line break. Main thread (the store is main-thread only).
class Localization {
 public:
  // The language of the last lookup.
  static inline eLanguage curLanguage = eLanguage::zhCN;

  [[nodiscard]] static std::string GetText(int32_t csvId, std::string_view def);
  // Ignores the id: def with its "$" turned into line breaks.
  [[nodiscard]] static std::string GetTipText(int32_t csvId, std::string_view def);
  // Called for every text element a window localises; only refreshes
  // curLanguage, the element is left as it is.
  template <typename TextElement>
  static void SetFont(const TextElement& /*text*/) {
    RefreshLanguage();
  }
  static void RefreshLanguage();

  // Where the UI language comes from, for tests; by default the platform
  // bridge's GetLanguage (the saved setting, else Debuger::language), or
  // Debuger::language when the boot has no bridge.
  static void SetLanguageSource(std::function<eLanguage()> source);

  // Every "$" replaced by "\n".
  [[nodiscard]] static std::string ReplaceLineMarks(std::string_view text);
};
