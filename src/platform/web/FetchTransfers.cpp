// The HTTP client's carrier in the browser: emscripten_fetch, whose callbacks run on the
// main thread between frames. Transfers end there and complete from the next frame hook,
// as libcurl's do on the desktop, with the same time-outs, body caps and refusals.

#include <emscripten/fetch.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransfer.h"

namespace engine {

struct HttpClient::Carrier {};

namespace {

constexpr unsigned short kFetchDone = 4;  // the request's readyState once it has ended

// Frees a fetch, first stopping the browser's request if it is still under way:
// emscripten_fetch_close alone frees the struct but leaves the request running, and its
// later callbacks would write into the freed memory. So the request's handlers go first,
// then the request, and close is kept from calling the transfer's error handler.
void Release(emscripten_fetch_t* fetch) {
  if (fetch->readyState != kFetchDone) {
    EM_ASM({
      var request = Fetch.xhrs[$0 - 1];
      if (request) {
        request.onload = request.onerror = request.ontimeout = request.onprogress = request.onreadystatechange = null;
        request.abort();
      }
    }, fetch->id);
    fetch->__attributes.onerror = nullptr;
  }
  emscripten_fetch_close(fetch);
}

}  // namespace

struct HttpClient::Transfer::Native {
  emscripten_fetch_t* fetch = nullptr;
  std::vector<std::string> headerWords;  // name, value, name, value... as fetch takes them
  std::string body;                      // kept until the transfer ends: fetch reads it later
  ~Native() {
    if (fetch) Release(fetch);
  }
};

HttpClient::Transfer::Transfer() = default;
HttpClient::Transfer::~Transfer() = default;

namespace {

bool HasWebScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string ContentType(emscripten_fetch_t* fetch) {
  const size_t length = emscripten_fetch_get_response_headers_length(fetch);
  std::string headers(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
  for (std::size_t at = 0; at < length;) {
    const std::size_t end = std::min(headers.find("\r\n", at), length);
    const std::string line = headers.substr(at, end - at);
    const std::size_t colon = line.find(':');
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (colon != std::string::npos && name == "content-type") return line.substr(line.find_first_not_of(' ', colon + 1));
    at = end + 2;
  }
  return {};
}

void Ended(emscripten_fetch_t* fetch) {
  auto& t = *static_cast<HttpClient::Transfer*>(fetch->userData);
  t.response.status = fetch->status;
  if (t.tooLarge || fetch->numBytes > t.maxBodyBytes) {
    t.response.error = TooLargeError(t.maxBodyBytes);
  } else if (fetch->status == 0) {
    // The browser tells a page no more than this (its status text then is made up).
    t.response.error = "no answer from " + std::string(fetch->url) +
                       " (refused, unreachable, timed out, or its CORS headers do not allow this page)";
  } else {
    t.response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    t.response.contentType = ContentType(fetch);
  }
  t.ended = true;
}

void Progress(emscripten_fetch_t* fetch) {
  auto& t = *static_cast<HttpClient::Transfer*>(fetch->userData);
  // An announced or arrived length past the cap ends the transfer at once. The request is
  // stopped and freed with the transfer, from the frame that takes the answer: never from
  // inside one of its own callbacks, which the fetch code goes on using after they return.
  if (!t.tooLarge && (fetch->totalBytes > t.maxBodyBytes || fetch->dataOffset + fetch->numBytes > t.maxBodyBytes)) {
    t.tooLarge = true;
    t.response.error = TooLargeError(t.maxBodyBytes);
    t.ended = true;
  }
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  for (auto& t : transfers_) Drop(*t);
  transfers_.clear();
}

bool HttpClient::SendsCookies() { return false; }

bool HttpClient::Ready(std::string&) {
  if (!carrier_) carrier_ = std::make_unique<Carrier>();
  return true;
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCompletion done) {
  std::string unused;
  Ready(unused);
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->done = std::move(done);
  t->maxBodyBytes = request.maxBodyBytes;
  t->native = std::make_unique<Transfer::Native>();
  if (!HasWebScheme(request.url)) {
    t->response.error = "only http and https addresses are fetched: " + request.url;
    t->ended = true;
  } else {
    Transfer::Native& n = *t->native;
    for (const std::string& header : request.headers) {
      const std::size_t colon = header.find(':');
      if (colon == std::string::npos) continue;
      n.headerWords.push_back(header.substr(0, colon));
      const std::size_t value = header.find_first_not_of(' ', colon + 1);
      n.headerWords.push_back(value == std::string::npos ? std::string() : header.substr(value));
    }
    std::vector<const char*> words;
    for (const std::string& w : n.headerWords) words.push_back(w.c_str());
    words.push_back(nullptr);
    n.body = std::move(request.body);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // A zero time-out would mean "never" to the browser too; it is the shortest one here.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<long long>(1, request.timeout.count()));
    attr.requestHeaders = words.data();  // copied by the fetch as it starts
    if (request.method == HttpRequest::Method::Post) {
      attr.requestData = n.body.data();
      attr.requestDataSize = n.body.size();
    }
    attr.userData = t.get();
    attr.onsuccess = Ended;
    attr.onerror = Ended;
    attr.onprogress = Progress;
    n.fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!n.fetch) {
      t->response.error = "the browser refused the request to " + request.url;
      t->ended = true;
    }
  }
  const HttpRequestId id = t->id;
  transfers_.push_back(std::move(t));
  return id;
}

// The browser moves transfers on between frames; a headless caller has nothing to wait on.
void HttpClient::AwaitActivity(std::chrono::milliseconds) {}

void HttpClient::Drop(Transfer& transfer) {
  if (transfer.native && transfer.native->fetch && !transfer.ended) {
    Release(transfer.native->fetch);
    transfer.native->fetch = nullptr;
  }
}

void HttpClient::MoveTransfers() {}

}  // namespace engine
