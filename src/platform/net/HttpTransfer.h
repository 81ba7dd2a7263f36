#pragma once
// One transfer as the HTTP client keeps it, whichever carrier moves it; `native` is the
// carrier's own part of it (libcurl's handles, or the browser's fetch), defined beside
// that carrier, which also defines the constructor and destructor.

#include <memory>
#include <string>

#include "platform/net/HttpClient.h"

namespace engine {

struct HttpClient::Transfer {
  struct Native;
  Transfer();
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  HttpRequestId id = 0;
  HttpCompletion done;
  HttpResponse response;
  std::size_t maxBodyBytes = 0;
  bool tooLarge = false;  // the body passed maxBodyBytes and the transfer was stopped
  bool ended = false;     // its response is final; the completion is due
  std::unique_ptr<Native> native;
};

// The error of an answer over the request's body cap, the same from every carrier.
std::string TooLargeError(std::size_t maxBodyBytes);

}  // namespace engine
