#include "platform/CurlLibrary.h"

#include <cstdio>
#include <cstdlib>

#include "platform/LateLibrary.h"

namespace platform {
namespace {

// Its soname, the same for every 7.x and 8.x release.
LateLibrary& Curl() {
  static LateLibrary& library = *new LateLibrary("libcurl.so.4", [](void* handle, const char* file) {
    // Once, before any other libcurl call and while no other thread uses it.
    using GlobalInit = decltype(&::curl_global_init);
    const auto init = reinterpret_cast<GlobalInit>(LateLibrary::Lookup(handle, file, "curl_global_init"));
    if (const CURLcode result = init(CURL_GLOBAL_DEFAULT); result != CURLE_OK) {
      std::fprintf(stderr, "cannot initialise %s: error %d\n", file, static_cast<int>(result));
      std::abort();
    }
  });
  return library;
}

}  // namespace

void* ImportCurlSymbol(const char* name) noexcept { return Curl().Symbol(name); }

void StartOpeningCurl() { Curl().OpenInBackground(); }

bool CurlLibraryAsked() noexcept { return Curl().Asked(); }

}  // namespace platform
