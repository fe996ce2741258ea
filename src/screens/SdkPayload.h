#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// One Android callback text of the platform SDK, read once: an outer JSON
// object {funcId, ret, data, order} whose "data" is the text of a second JSON
// object. "ret" may be a number or a string of digits. An empty text is an
// empty payload (not null); "null" is null. Any thread.
struct SdkPayload {
  bool isNull = false;
  // The text was an object, or empty.
  bool usable = false;
  std::optional<int32_t> ret;
  std::optional<int32_t> funcId;
  // The outer "data" text, when it was a string.
  std::optional<std::string> dataText;
  // The outer "order" text (pay callback).
  std::string order;
  // "data" was the text of a JSON object.
  bool dataObject = false;
  // The text members of the inner object, when "data" held one.
  std::map<std::string, std::string> data;

  [[nodiscard]] static SdkPayload Parse(std::string_view text);
  // An inner text member; empty when absent.
  [[nodiscard]] std::string Data(const std::string& name) const;
  [[nodiscard]] bool HasData(const std::string& name) const { return data.contains(name); }
  // What every answer needs: an object with "funcId" and "ret", and, where
  // the callback reads it, a "data" text holding an object.
  [[nodiscard]] bool WellFormed(bool dataRead) const {
    return usable && funcId && ret && (!dataRead || dataObject);
  }
  // The answer as the log may show it: the result code alone, and the order
  // id of a payment; tokens, receipts and the data text never.
  [[nodiscard]] std::string LogText(std::string_view word) const;
};
