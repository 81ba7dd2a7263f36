/*
 * Opens the shared libcurl at run time and fills a table of its functions, both held in one static
 * object. LoadCurl builds that object on its first call and afterwards only reads its outcome, so
 * a failed load is remembered rather than tried again.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/SharedLibrary.h"

namespace engine {
namespace {

struct Loaded {
  // The soname of libcurl's ABI since 2006.
  SharedLibrary library{"libcurl.so.4"};
  CurlLibrary api{};

  Loaded() {
    SharedLibrary& l = library;
    CurlLibrary& c = api;
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing name and leaves the later pointers null, so the table
    // may be handed out only after library.ok() is checked.
    const bool found = l.Find("curl_global_init", globalInit) && l.Find("curl_easy_init", c.easy_init) &&
                       l.Find("curl_easy_cleanup", c.easy_cleanup) && l.Find("curl_easy_setopt", c.easy_setopt) &&
                       l.Find("curl_easy_getinfo", c.easy_getinfo) &&
                       l.Find("curl_easy_strerror", c.easy_strerror) &&
                       l.Find("curl_slist_append", c.slist_append) &&
                       l.Find("curl_slist_free_all", c.slist_free_all) &&
                       l.Find("curl_multi_init", c.multi_init) && l.Find("curl_multi_cleanup", c.multi_cleanup) &&
                       l.Find("curl_multi_add_handle", c.multi_add_handle) &&
                       l.Find("curl_multi_remove_handle", c.multi_remove_handle) &&
                       l.Find("curl_multi_perform", c.multi_perform) && l.Find("curl_multi_poll", c.multi_poll) &&
                       l.Find("curl_multi_info_read", c.multi_info_read) &&
                       l.Find("curl_multi_strerror", c.multi_strerror);
    if (found && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) l.Fail("does not initialise");
  }
};

}  // namespace

const CurlLibrary* LoadCurl(std::string& error) {
  // Threads that arrive together wait here while one runs the constructor, so the global
  // initialisation happens once.
  static Loaded loaded;
  if (!loaded.library.ok()) {
    error = loaded.library.error();
    return nullptr;
  }
  return &loaded.api;
}

}  // namespace engine
