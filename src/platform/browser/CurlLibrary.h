// The libcurl functions the program calls, taken from the system's shared library the first time a
// transfer starts. libcurl brings two dozen further libraries (TLS, HTTP/2, name lookups); loading
// them only when an address is fetched keeps them out of start-up.
#pragma once

#include <curl/curl.h>

#include <string>

namespace plat {

#define ORV_CURL_FUNCTIONS(X) \
  X(curl_global_init)         \
  X(curl_easy_init)           \
  X(curl_easy_cleanup)        \
  X(curl_easy_setopt)         \
  X(curl_easy_perform)        \
  X(curl_easy_getinfo)        \
  X(curl_easy_strerror)       \
  X(curl_slist_append)        \
  X(curl_slist_free_all)      \
  X(curl_url)                 \
  X(curl_url_set)             \
  X(curl_url_get)             \
  X(curl_url_cleanup)         \
  X(curl_free)

struct CurlFunctions {
#define ORV_CURL_MEMBER(name) decltype(&::name) name = nullptr;
  ORV_CURL_FUNCTIONS(ORV_CURL_MEMBER)
#undef ORV_CURL_MEMBER
};

// The functions, loaded and globally initialised once per process (thread-safe); null when the
// library or a function is missing, with the reason in *reason. The library stays loaded until
// the process ends.
const CurlFunctions* Curl(std::string* reason = nullptr);

}  // namespace plat
