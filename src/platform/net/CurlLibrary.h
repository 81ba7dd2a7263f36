#pragma once
// libcurl, loaded by the first request rather than with the program. Most runs make none
// (the remote configuration has no address unless one is set), and libcurl brings some
// three dozen shared libraries of its own (TLS, Kerberos, LDAP, SSH...) whose loading and
// binding was a fifth of a launch. Only the functions the HTTP client calls are looked up.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_strerror) multi_strerror;
};

// libcurl, loaded and globally initialised on the first call; null when it cannot be
// loaded, with `error` saying why (every call says it again). Callable from any thread.
const CurlLibrary* LoadCurl(std::string& error);

}  // namespace engine
