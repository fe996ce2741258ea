/*
 * Turns numbers, versions, names and paths into the texts the client shows or checks, and builds
 * guest credentials. Most functions depend on their arguments alone; the rest look up an optional
 * callback in one mutex-guarded record and fall back to the configuration, the server clock or a
 * random source when it is unset. The short forms of the version and guest functions fetch those
 * inputs and pass them to the overloads that do the work. Name checks first convert UTF-8 to
 * UTF-16 and judge single units.
 */
#include "app/StringUtil.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/ClientConfig.h"
#include "app/Debuger.h"
#include "app/TimeManager.h"
#include "app/TextFormat.h"
#include "app/Utf16.h"
#include "engine/Random.h"
#include "platform/SecureRandom.h"

namespace {

constexpr int64_t kTenThousand = 10000;
constexpr int64_t kHundredMillion = 100000000;

// An empty function means that no override was set, and the caller then uses its own default.
// Every access goes through Read and Write, which hold the mutex.
struct Sources {
  std::mutex mutex;
  std::function<std::string()> appVersion;
  StringUtil::IndexPicker accountPick;
  StringUtil::IndexPicker passwordPick;
  std::function<DateTime()> guestDate;
};

Sources& GetSources() {
  static Sources sources;
  return sources;
}

// Returns a copy, so the caller runs the callback after the lock is gone and a callback may set
// sources itself.
template <typename T>
T Read(T Sources::*member) {
  Sources& sources = GetSources();
  std::lock_guard lock(sources.mutex);
  return sources.*member;
}

template <typename T>
void Write(T Sources::*member, T value) {
  Sources& sources = GetSources();
  std::lock_guard lock(sources.mutex);
  sources.*member = std::move(value);
}

// Division drops the remainder: 19999 gives "1万". Negative values fall into the first branch and
// keep their plain digits, whatever their size.
std::string SimStyle(int64_t num) {
  if (num < kTenThousand) return std::to_string(num);
  if (num < kHundredMillion) return std::to_string(num / kTenThousand) + "万";
  return std::to_string(num / kHundredMillion) + "亿";
}

// The digits of a version text with its dots removed, read like a decimal
// integer (surrounding blanks and one sign allowed). Nothing when they do
// not form a number that fits.
std::optional<int64_t> VersionNumber(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != '.') digits += c;
  }
  size_t begin = 0;
  size_t end = digits.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(digits[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(digits[end - 1]))) --end;
  // std::from_chars accepts a leading '-' but not a '+', so the plus is skipped by hand.
  if (begin < end && digits[begin] == '+') ++begin;
  int64_t value = 0;
  const char* first = digits.data() + begin;
  const char* last = digits.data() + end;
  if (first == last) return std::nullopt;
  const auto [ptr, error] = std::from_chars(first, last, value);
  // Both tests are needed: the error catches overflow and texts without leading digits, while the
  // pointer catches leftovers, as in "12a", where 12 parses but 'a' remains.
  if (error != std::errc() || ptr != last) return std::nullopt;
  return value;
}

int SecureIndex(int bound) {
  auto index = platform::SecureRandomInt(0, bound);
  if (index.IsOk()) return static_cast<int>(index.Value());
  // Without the system's source no password is safer than a guessable one;
  // this only happens on a broken system.
  throw std::runtime_error("no secure random source: " + index.Error());
}

int GameIndex(int bound) { return engine::Random::Range(0, bound); }

std::string GuestCharacters(int count, const StringUtil::IndexPicker& pick) {
  const int bound = static_cast<int>(StringUtil::kGuestAlphabet.size());
  std::string out;
  for (int i = 0; i < count; ++i) {
    int index = pick(bound);
    // A picker set from outside may leave the range, so its index is wrapped into the alphabet.
    // With 62 characters, -1 becomes 61 and 62 becomes 0. The second modulo is needed because %
    // keeps the sign of a negative index.
    if (index < 0 || index >= bound) index = ((index % bound) + bound) % bound;
    out += StringUtil::kGuestAlphabet[static_cast<size_t>(index)];
  }
  return out;
}

}  // namespace

std::string StringUtil::ChangeNumSimStyle(int32_t num) { return SimStyle(num); }

std::string StringUtil::ChangeNumSimStyle(int64_t num) { return SimStyle(num); }

std::string StringUtil::ChangeNumAllStyle(int32_t num) {
  if (num < kTenThousand) return std::to_string(num);
  if (num < kHundredMillion) {
    // Exact multiples stay in integers and show no fraction: 50000 gives "5万".
    if (num % kTenThousand == 0) return std::to_string(num / kTenThousand) + "万";
    const float tenThousands = static_cast<float>(num) / 10000.0f;
    return TextFormat::ToText(tenThousands) + "万";
  }
  const int64_t q = num / kHundredMillion;
  const int64_t r = num % kHundredMillion;
  if (r == 0) return std::to_string(q) + "亿";
  // One hundred million is a multiple of ten thousand, so num and r share their last four digits.
  // 2147483647 splits into q 21 and r 47483647, giving "21亿4748万3647".
  if (r >= kTenThousand) {
    return std::to_string(q) + "亿" + std::to_string(r / kTenThousand) + "万" + std::to_string(num % kTenThousand);
  }
  return std::to_string(q) + "亿" + std::to_string(r);
}

std::string StringUtil::WrapProtocol(std::string_view url) {
  constexpr std::string_view kJar = "jar:file://";
  // The length test keeps url[i] in range. Only the input is lowered, as kJar is already lower
  // case.
  if (url.size() >= kJar.size()) {
    bool jar = true;
    for (size_t i = 0; i < kJar.size() && jar; ++i) {
      jar = std::tolower(static_cast<unsigned char>(url[i])) == kJar[i];
    }
    if (jar) return std::string(url);
  }
  if (!url.empty() && url.front() == '/') return "file://" + std::string(url);
  return "file:///" + std::string(url);
}

void StringUtil::SetAppVersionSource(std::function<std::string()> source) {
  Write(&Sources::appVersion, std::move(source));
}

bool StringUtil::IsClientInVersion(std::string_view maxVer, std::string_view minVer) {
  const auto source = Read(&Sources::appVersion);
  return IsClientInVersion(maxVer, minVer, source ? source() : ClientConfig::Active().ClientVer);
}

bool StringUtil::IsClientInVersion(std::string_view maxVer, std::string_view minVer, std::string_view appVer) {
  // A missing bound means there is no window to test, so this returns before parsing and logs
  // nothing.
  if (maxVer.empty() || minVer.empty()) return false;
  const auto max = VersionNumber(maxVer);
  const auto min = VersionNumber(minVer);
  const auto app = VersionNumber(appVer);
  if (!max || !min || !app) {
    Debuger::LogError("版本号不是数字: max=" + std::string(maxVer) + " min=" + std::string(minVer) +
                      " app=" + std::string(appVer));
    return false;
  }
  // Both bounds are inclusive. With "1.0.0" and "1.2.0" read as 100 and 120, app version "1.2.0"
  // gives false, while "1.2.1" reads 121 and gives true.
  return *app < *min || *app > *max;
}

bool StringUtil::IsChineseChar(char16_t ch) {
  // Surrogates lie outside these ranges, so an ideograph beyond the basic plane, which takes two
  // units, never matches.
  return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF);
}

bool StringUtil::IsChineseName(std::string_view input) {
  const std::u16string units = Utf16::FromUtf8(input);
  // The length is settled first, so an overlong name skips the loop; otherwise the loop ends at
  // the first unit that fails.
  bool all = units.size() <= 6;
  for (size_t i = 0; all && i < units.size(); ++i) all = IsChineseChar(units[i]);
  Debuger::Log(std::string("都为中文 = ") + TextFormat::ToText(all));
  return all;
}

bool StringUtil::CheckNameLength(std::string_view name) {
  if (name.empty()) return false;
  int total = 0;
  for (char16_t unit : Utf16::FromUtf8(name)) {
    if ((unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
      total += 1;
    } else if (unit >= 0x4E00 && unit <= 0x9FBA) {
      total += 2;
    }
  }
  Debuger::Log("名字字节总长为 = " + std::to_string(total));
  // Three ideographs total 6 and give false, which is acceptable; two ideographs and one letter
  // total 5 and give true.
  return total < 6 || total > 12;
}

void StringUtil::SetGuestAccountPicker(IndexPicker pick) { Write(&Sources::accountPick, std::move(pick)); }

void StringUtil::SetGuestPasswordPicker(IndexPicker pick) { Write(&Sources::passwordPick, std::move(pick)); }

void StringUtil::SetGuestDateSource(std::function<DateTime()> source) { Write(&Sources::guestDate, std::move(source)); }

std::string StringUtil::CreateGuestAccount() {
  const auto date = Read(&Sources::guestDate);
  const auto pick = Read(&Sources::accountPick);
  // The time manager is asked for only when no date source is set, since GetSingleton may build a
  // scene object.
  return CreateGuestAccount(date ? date() : TimeManager::GetSingleton()->GetServerNowTime(), pick ? pick : IndexPicker(GameIndex));
}

std::string StringUtil::CreateGuestAccount(DateTime now, const IndexPicker& pick) {
  char date[16];
  // The year is not padded, unlike month and day: 7 March 2024 gives "240307", but the same day in
  // 2005 gives "50307".
  std::snprintf(date, sizeof date, "%d%02d%02d", now.Year() % 100, now.Month(), now.Day());
  std::string account = "A" + std::string(date) + GuestCharacters(5, pick);
  Debuger::Log("guestAcc " + account);
  return account;
}

std::string StringUtil::CreateGuestPassword() {
  const auto pick = Read(&Sources::passwordPick);
  // An exception from SecureIndex passes through to the caller, so no partial password is ever
  // returned.
  return CreateGuestPassword(pick ? pick : IndexPicker(SecureIndex));
}

std::string StringUtil::CreateGuestPassword(const IndexPicker& pick) { return "A" + GuestCharacters(9, pick); }

bool StringUtil::CheckString(std::string_view effect) {
  if (effect.empty()) return false;
  size_t begin = 0;
  size_t end = effect.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(effect[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(effect[end - 1]))) --end;
  // Only the exact text "0" is refused after trimming: " 0 " gives false, but "00" gives true. A
  // text of blanks alone trims to empty and gives true.
  return effect.substr(begin, end - begin) != "0";
}

std::string StringUtil::GetStringUTF8(std::string_view name) {
  std::string out;
  for (char16_t unit : Utf16::FromUtf8(name)) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "\\u%x", static_cast<unsigned>(unit));
    out += buffer;
  }
  return out;
}

std::string StringUtil::RemoveClone(std::string_view name) {
  constexpr std::string_view kClone = "(Clone)";
  std::string out;
  size_t i = 0;
  while (i < name.size()) {
    // Near the end substr returns a shorter piece, which simply fails to match. The scan is a
    // single pass over the input, so "(Cl(Clone)one)" gives "(Clone)": text joined by a removal is
    // not examined again.
    if (name.substr(i, kClone.size()) == kClone) {
      i += kClone.size();
    } else {
      out += name[i++];
    }
  }
  return out;
}
