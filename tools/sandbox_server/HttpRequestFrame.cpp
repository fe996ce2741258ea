#include "HttpRequestFrame.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sandbox {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits only: no sign, no spaces inside, no overflow.
std::optional<std::size_t> ReadLength(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Calls take(name, value) for each header line of the head (after the
// request line); false for a line that is not a header.
template <typename Take>
bool EachHeader(std::string_view head, Take&& take) {
  std::size_t at = head.find(kLineEnd);
  while (at != std::string_view::npos && at + kLineEnd.size() < head.size()) {
    const std::size_t start = at + kLineEnd.size();
    const std::size_t end = head.find(kLineEnd, start);
    const std::string_view line = head.substr(start, end - start);
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' || line.front() == '\t') return false;
    take(line.substr(0, colon), Trim(line.substr(colon + 1)), start, end);
    at = end;
  }
  return true;
}

// A CR not followed by LF, or an LF without its CR, among the bytes; a CR
// at the very end may still get its LF.
bool HasBareLineBreak(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r')) return true;
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] != '\n') return true;
  }
  return false;
}

// The methods whose body the library reads; on any other it leaves the
// body unread, to be taken as the next request.
bool TakesBody(std::string_view method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

}  // namespace

HttpRequestFrame HttpRequestFrame::Find(std::string_view bytes, std::size_t maxHead, std::size_t maxBody) {
  HttpRequestFrame frame;
  const std::size_t headEnd = bytes.substr(0, maxHead + kHeadEnd.size()).find(kHeadEnd);
  // Refused as soon as it shows: the head could never end where the
  // library's ends.
  if (HasBareLineBreak(bytes.substr(0, headEnd == std::string_view::npos ? maxHead + kHeadEnd.size()
                                                                         : headEnd + kHeadEnd.size()))) {
    frame.status = Status::Bad;
    return frame;
  }
  if (headEnd == std::string_view::npos) {
    frame.status = bytes.size() > maxHead ? Status::HeadTooLarge : Status::Incomplete;
    return frame;
  }
  frame.headLength = headEnd + kHeadEnd.size();
  if (frame.headLength > maxHead) {
    frame.status = Status::HeadTooLarge;
    return frame;
  }
  const std::string_view head = bytes.substr(0, frame.headLength);
  const std::string_view requestLine = head.substr(0, head.find(kLineEnd));
  if (requestLine.empty() || std::count(requestLine.begin(), requestLine.end(), ' ') != 2) {
    frame.status = Status::Bad;
    return frame;
  }
  std::optional<std::size_t> bodyLength;
  bool bad = false;
  bool coded = false;
  const bool wellFormed = EachHeader(head, [&](std::string_view name, std::string_view value, std::size_t,
                                               std::size_t) {
    if (SameName(name, "Content-Length")) {
      const auto length = ReadLength(value);
      // Two lengths that differ leave the body's end unknown.
      if (!length || (bodyLength && *bodyLength != *length)) bad = true;
      if (length) bodyLength = length;
    } else if (SameName(name, "Transfer-Encoding") || SameName(name, "Content-Encoding")) {
      // The library would decode a body this frame measured coded.
      coded = true;
    } else if (SameName(name, "Expect")) {
      // The library reads header values percent-decoded: an escape could
      // ask it for "100-continue" behind this frame's back.
      if (value.find('%') != std::string_view::npos) bad = true;
      // Any one asking is answered, and every Expect then goes (WithoutExpect).
      frame.expectsContinue = frame.expectsContinue || SameName(value, "100-continue");
    }
  });
  if (!wellFormed || bad) {
    frame.status = Status::Bad;
    return frame;
  }
  if (coded) {
    frame.status = Status::NotImplemented;
    return frame;
  }
  const std::string_view method = requestLine.substr(0, requestLine.find(' '));
  if (bodyLength.value_or(0) > (TakesBody(method) ? maxBody : 0)) {
    frame.status = Status::BodyTooLarge;
    return frame;
  }
  frame.length = frame.headLength + bodyLength.value_or(0);
  frame.status = bytes.size() >= frame.length ? Status::Complete : Status::Incomplete;
  return frame;
}

std::string HttpRequestFrame::WithoutExpect(std::string_view request, std::size_t headLength) {
  std::string kept;
  kept.reserve(request.size());
  std::size_t copied = 0;
  EachHeader(request.substr(0, headLength), [&](std::string_view name, std::string_view, std::size_t start,
                                                std::size_t end) {
    if (!SameName(name, "Expect")) return;
    kept.append(request.substr(copied, start - copied));
    copied = end + kLineEnd.size();
  });
  kept.append(request.substr(copied));
  return kept;
}

std::vector<std::pair<std::string_view, std::string_view>> HttpRequestFrame::Fields(std::string_view head) {
  std::vector<std::pair<std::string_view, std::string_view>> fields;
  EachHeader(head, [&](std::string_view name, std::string_view value, std::size_t, std::size_t) {
    fields.emplace_back(name, value);
  });
  return fields;
}

}  // namespace sandbox
