/*
 * Reads an SDK callback text in two stages, the outer object and then the JSON text inside its
 * "data" member. Parse does not report errors by itself: it returns what it has read so far, and
 * the flags tell how far it got, which WellFormed then checks.
 */
#include "screens/SdkPayload.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/Json.h"

namespace {

// Takes 7 as well as "7" or "-1". A string must be a number to its last character and fit 32 bits,
// so "", "7a", " 7" and "+7" give no value.
std::optional<int32_t> ReadInt(const nlohmann::ordered_json& value) {
  if (value.is_number_integer()) return value.get<int32_t>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

SdkPayload SdkPayload::Parse(std::string_view text) {
  SdkPayload payload;
  if (text.empty()) {
    // Usable, but without ret and funcId, so WellFormed still answers false.
    payload.usable = true;
    return payload;
  }
  auto parsed = platform::ParseJson(text);
  if (!parsed) return payload;
  const nlohmann::ordered_json& outer = parsed.Value();
  if (outer.is_null()) {
    payload.isNull = true;
    return payload;
  }
  if (!outer.is_object()) return payload;
  payload.usable = true;
  if (auto found = outer.find("ret"); found != outer.end()) payload.ret = ReadInt(*found);
  if (auto found = outer.find("funcId"); found != outer.end()) payload.funcId = ReadInt(*found);
  if (auto found = outer.find("order"); found != outer.end() && found->is_string()) {
    payload.order = found->get<std::string>();
  }
  auto data = outer.find("data");
  if (data == outer.end() || !data->is_string()) return payload;
  // Kept even when the inner parse below fails; dataObject alone tells whether the text held an
  // object.
  payload.dataText = data->get<std::string>();
  auto inner = platform::ParseJson(*payload.dataText);
  if (!inner || !inner.Value().is_object()) return payload;
  payload.dataObject = true;
  for (const auto& [name, value] : inner.Value().items()) {
    // Inner members that are not strings are dropped, so HasData answers false for a numeric one.
    if (value.is_string()) payload.data[name] = value.get<std::string>();
  }
  return payload;
}

std::string SdkPayload::Data(const std::string& name) const {
  auto found = data.find(name);
  return found == data.end() ? std::string() : found->second;
}

std::string SdkPayload::LogText(std::string_view word) const {
  std::string text(word);
  if (isNull) return text + " null";
  // For the word "login", ret 0 gives "login ret=0" and a missing ret gives "login ret=-".
  text += ret ? " ret=" + std::to_string(*ret) : std::string(" ret=-");
  if (!order.empty()) text += " order=" + order;
  return text;
}
