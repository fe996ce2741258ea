#pragma once

// libcurl is opened when the client first makes a web request (or when the
// boot starts opening it early, on a thread of its own), not when the program
// starts: with the thirty-odd libraries it pulls in (TLS, Kerberos, LDAP,
// SSH, HTTP/2 ...) it cost the start of every process some 9 ms, and most
// programs linking the platform never make a request. Every libcurl function
// the client calls is listed below; its name stands for a pointer looked up
// once, at the first call. Include this header in place of <curl/curl.h>, in
// the one file that makes requests.
//
// A function missing from the list is linked the usual way and fails the
// link, since nothing links libcurl.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace platform {

// The address of the named libcurl function, the library opened and
// initialised (curl_global_init) on first need; ends the process naming the
// library or the function when it is missing. Any thread.
[[nodiscard]] void* ImportCurlSymbol(const char* name) noexcept;

// Starts opening and initialising libcurl on a thread of its own, so that the
// first request finds it ready; returns at once.
void StartOpeningCurl();

// Whether the client has asked for libcurl yet (by a request or by the boot).
[[nodiscard]] bool CurlLibraryAsked() noexcept;

}  // namespace platform

// The function's type is taken from its declaration in <curl/curl.h>
// (unevaluated, so nothing is linked); each place that calls it keeps the
// pointer it looked up.
#define CLIENT_CURL_IMPORT(function)                                                                     \
  (*[]() noexcept {                                                                                      \
    static const auto imported = reinterpret_cast<decltype(&function)>(::platform::ImportCurlSymbol(#function)); \
    return imported;                                                                                     \
  }())

// <curl/curl.h> wraps these two in macros of the same name that only count
// their arguments.
#undef curl_easy_getinfo
#undef curl_easy_setopt
#define curl_easy_cleanup CLIENT_CURL_IMPORT(curl_easy_cleanup)
#define curl_easy_getinfo CLIENT_CURL_IMPORT(curl_easy_getinfo)
#define curl_easy_init CLIENT_CURL_IMPORT(curl_easy_init)
#define curl_easy_setopt CLIENT_CURL_IMPORT(curl_easy_setopt)
#define curl_easy_strerror CLIENT_CURL_IMPORT(curl_easy_strerror)
#define curl_multi_add_handle CLIENT_CURL_IMPORT(curl_multi_add_handle)
#define curl_multi_cleanup CLIENT_CURL_IMPORT(curl_multi_cleanup)
#define curl_multi_info_read CLIENT_CURL_IMPORT(curl_multi_info_read)
#define curl_multi_init CLIENT_CURL_IMPORT(curl_multi_init)
#define curl_multi_perform CLIENT_CURL_IMPORT(curl_multi_perform)
#define curl_multi_remove_handle CLIENT_CURL_IMPORT(curl_multi_remove_handle)
#define curl_multi_strerror CLIENT_CURL_IMPORT(curl_multi_strerror)
#define curl_slist_append CLIENT_CURL_IMPORT(curl_slist_append)
#define curl_slist_free_all CLIENT_CURL_IMPORT(curl_slist_free_all)
