#pragma once
// The engine's HTTP client. Transfers run without blocking: on the desktop inside
// libcurl's multi interface, which each frame's hook moves on (name look-ups run on
// libcurl's resolver thread; CurlTransfers.cpp), in the browser through its fetch
// (platform/web/FetchTransfers.cpp). The frame hook calls the completions of those that
// ended, on the main thread. A completion never runs inside Send.
//
// HTTPS certificates are checked against the system's certificate store; plain "http"
// and "https" are the only schemes accepted, also after a redirect.
//
// libcurl is loaded by the first request (CurlLibrary.h); a run that sends none never loads
// it. Without it every request completes with the reason as its error. In the browser an
// answer from another origin needs that server's CORS headers.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace engine {

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with Post
  // The whole transfer, from the first connection attempt to the last byte.
  std::chrono::milliseconds timeout{30000};
  // The largest answer body taken, counted after decompression; a larger one stops the
  // transfer at once and completes with an error and no body.
  std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
  static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;
};

struct HttpResponse {
  int status = 0;     // the HTTP status; 0 when no response arrived
  std::string body;
  std::string contentType;  // the answer's Content-Type header as sent; empty when none
  std::string error;  // why no response arrived (refused, timed out, bad certificate...); empty otherwise
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpRequestId = std::uint64_t;
using HttpCompletion = std::function<void(const HttpResponse&)>;

class HttpClient final : public EngineModule {
 public:
  HttpClient();
  ~HttpClient() override;  // drops the transfers still running, without their completions
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The HTTP module of the current engine, or null when there is none.
  static HttpClient* Find();
  // Whether a request may carry a "Cookie" header: a page's fetch may not.
  static bool SendsCookies();

  // Starts a transfer; `done` runs once, from a later frame hook, unless the transfer is
  // cancelled first. A request libcurl refuses (an unsupported scheme, a malformed
  // address) completes with its error the same way. Main thread only.
  HttpRequestId Send(HttpRequest request, HttpCompletion done);
  HttpRequestId Get(std::string url, std::chrono::milliseconds timeout, HttpCompletion done,
                    std::size_t maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes);
  // Stops a transfer; its completion will not run. Unknown or finished ids are ignored.
  void Cancel(HttpRequestId id);
  // Transfers whose completion is still to run (not yet completed, not cancelled).
  std::size_t pending() const;

  // For programs that step frames faster than real time (headless tests and tools): waits
  // up to `limit` until a transfer has something for the next frame. Returns at once when
  // none is running. Never call it from inside a frame.
  void AwaitActivity(std::chrono::milliseconds limit);

  void OnFrameStart() override;

  struct Transfer;  // one transfer under way (HttpTransfer.h); used by the client only
  struct Carrier;   // what moves the transfers on, defined with them

 private:
  void Drop(Transfer& transfer);
  // Makes the carrier on the first call (on the desktop: loads libcurl); false with
  // `error` set when there is none.
  bool Ready(std::string& error);
  // Moves the transfers on and marks those that ended.
  void MoveTransfers();
  // Runs the completions of the transfers that ended and forgets them.
  void CompleteEnded();

  std::unique_ptr<Carrier> carrier_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  HttpRequestId nextId_ = 1;
};

}  // namespace engine
