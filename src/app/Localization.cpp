/*
 * Each lookup first works out the current language, then picks that language's column from the
 * text row and turns its "$" marks into line breaks. The language is stored in curLanguage, which
 * a lookup overwrites.
 */
#include "app/Localization.h"

#include <utility>

#include "app/BootServices.h"
#include "app/Debuger.h"
#include "app/IPlatformSdk.h"
#include "data/DataManager.h"
#include "data/tables/SysZhCNCsvData.h"

namespace {

// A function-local static, so it exists whenever the first caller needs it.
std::function<eLanguage()>& LanguageSource() {
  static std::function<eLanguage()> source;
  return source;
}

}  // namespace

// Passing an empty function brings back the default order of sources.
void Localization::SetLanguageSource(std::function<eLanguage()> source) { LanguageSource() = std::move(source); }

void Localization::RefreshLanguage() {
  if (const auto& source = LanguageSource()) {
    curLanguage = source();
  } else if (const auto& sdk = BootServices::Current().platformSdk) {
    curLanguage = sdk().GetLanguage();
  } else {
    curLanguage = Debuger::language;
  }
}

std::string Localization::ReplaceLineMarks(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '$') c = '\n';
  }
  return out;
}

// The default is returned unchanged, "$" included. An empty text in a known row is returned as
// empty, not replaced by the default.
std::string Localization::GetText(int32_t csvId, std::string_view def) {
  RefreshLanguage();
  const SysZhCNCsvData* row = DataManager::Get<SysZhCNCsvData>(RecordKey::Int(csvId));
  if (row == nullptr) return std::string(def);
  switch (curLanguage) {
    case eLanguage::zhCN:
      return ReplaceLineMarks(row->ZhCN);
    case eLanguage::zhHantCN:
      return ReplaceLineMarks(row->ZhHant);
    case eLanguage::English:
      return ReplaceLineMarks(row->English);
    default:
      return std::string(def);
  }
}

std::string Localization::GetTipText(int32_t /*csvId*/, std::string_view def) { return ReplaceLineMarks(def); }
