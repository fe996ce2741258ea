// The bytes a connection sends to one of the local HTTP servers, framed as
// their listener frames them and then read by the HTTP library behind it, as
// the listener hands it a whole request. Input: the bytes. Besides not
// crashing: a request the frame takes whole is taken whole again on its own,
// and the library, given those bytes alone, either refuses them or reads the
// very header fields the frame read (values decoded as the library decodes
// them) and the very body, with no "100-continue" left for it to answer.
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "HttpRequestFrame.h"
#include "HttpRoutes.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Small limits, so the fuzzer reaches them.
constexpr std::size_t kMaxHead = 2048;
constexpr std::size_t kMaxBody = 1024;
constexpr const char* kPeer = "127.0.0.1";
constexpr int kPeerPort = 40001;
constexpr int kLocalPort = 40002;

// What the library handed the route.
struct Seen {
  bool served = false;
  Fields fields;
  std::string body;
};
Seen seen;

void Record(const httplib::Request& request, httplib::Response& response) {
  seen.served = true;
  seen.fields.assign(request.headers.begin(), request.headers.end());
  seen.body = request.body;
  response.status = 200;
}

sandbox::HttpRoutes& Routes() {
  static sandbox::HttpRoutes* routes = [] {
    auto* made = new sandbox::HttpRoutes();
    made->set_payload_max_length(kMaxBody);
    const std::string every = ".*";
    made->Get(every, Record);
    made->Post(every, Record);
    made->Put(every, Record);
    made->Patch(every, Record);
    made->Delete(every, Record);
    made->Options(every, Record);
    return made;
  }();
  return *routes;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// In the library's order: by name without regard to case, each name's
// fields as they came.
void Order(Fields& fields) {
  std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
}

// The library adds the peer's and its own address as fields after those
// read; the last of each name is its own.
void DropAddedFields(Fields& fields) {
  const std::pair<const char*, std::string> added[] = {{"REMOTE_ADDR", kPeer},
                                                       {"REMOTE_PORT", std::to_string(kPeerPort)},
                                                       {"LOCAL_ADDR", kPeer},
                                                       {"LOCAL_PORT", std::to_string(kLocalPort)}};
  for (const auto& field : added) {
    const auto last = std::find_if(fields.rbegin(), fields.rend(), [&](const auto& taken) {
      return Lower(taken.first) == Lower(field.first) && taken.second == field.second;
    });
    if (last != fields.rend()) fields.erase(std::next(last).base());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  static_cast<void>(Routes());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto frame = sandbox::HttpRequestFrame::Find(bytes, kMaxHead, kMaxBody);
  if (frame.status != sandbox::HttpRequestFrame::Status::Complete) return 0;
  fuzz::Check(frame.headLength <= frame.length && frame.length <= bytes.size(), "a whole request outside its bytes");
  std::string request(bytes.substr(0, frame.length));
  if (frame.expectsContinue) request = sandbox::HttpRequestFrame::WithoutExpect(request, frame.headLength);
  const auto alone = sandbox::HttpRequestFrame::Find(request, kMaxHead, kMaxBody);
  fuzz::Check(alone.status == sandbox::HttpRequestFrame::Status::Complete && alone.length == request.size(),
              "the request handed on is not one whole request on its own");

  Fields framed;
  for (const auto& [name, value] : sandbox::HttpRequestFrame::Fields(std::string_view(request).substr(0, alone.headLength))) {
    // The library keeps no field without a value.
    if (!value.empty()) framed.emplace_back(std::string(name), httplib::detail::decode_url(std::string(value), false));
  }
  const std::string body = request.substr(alone.headLength);

  seen = {};
  static_cast<void>(Routes().Serve(request, kPeer, kPeerPort, kLocalPort));
  if (!seen.served) return 0;
  DropAddedFields(seen.fields);
  Order(framed);
  Order(seen.fields);
  fuzz::Check(seen.fields == framed, "the library read other header fields than the frame");
  fuzz::Check(seen.body == body, "the library read another body than the frame");
  for (const auto& [name, value] : seen.fields) {
    fuzz::Check(Lower(name) != "expect" || Lower(value) != "100-continue",
                "the library was left an Expect the listener did not answer");
  }
  return 0;
}
