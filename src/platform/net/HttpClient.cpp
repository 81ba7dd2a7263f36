#include "platform/net/HttpClient.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/net/CurlLibrary.h"

namespace engine {

struct HttpClient::Transfer {
  explicit Transfer(const CurlLibrary* library) : curl(library) {}
  const CurlLibrary* curl;  // null when libcurl could not be loaded
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpCompletion done;
  HttpResponse response;
  std::size_t maxBodyBytes = 0;
  bool tooLarge = false;  // the body passed maxBodyBytes and the transfer was stopped
  char errorText[CURL_ERROR_SIZE] = {};
  bool ended = false;  // its response is final; the completion is due

  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl->easy_cleanup(easy);
    if (headers) curl->slist_free_all(headers);
  }
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// libcurl hands over the body already decompressed; returning less than it gave stops
// the transfer with CURLE_WRITE_ERROR.
size_t AppendBody(char* data, size_t size, size_t count, void* transfer) {
  auto& t = *static_cast<HttpClient::Transfer*>(transfer);
  const size_t n = size * count;
  if (n > t.maxBodyBytes - t.response.body.size()) {
    t.tooLarge = true;
    return 0;
  }
  t.response.body.append(data, n);
  return n;
}

// The first option libcurl refuses, or CURLE_OK. Strings are copied by libcurl.
CURLcode Configure(const CurlLibrary& curl, CURL* easy, const HttpRequest& request, curl_slist* headers, HttpClient::Transfer* transfer,
                   char* errorText) {
  // CURLOPT_TIMEOUT_MS of 0 would mean "never"; a zero time-out is the shortest one instead.
  const long timeoutMs = std::max<long>(1, static_cast<long>(request.timeout.count()));
  const CURLcode codes[] = {
      curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str()),
      curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
      curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
      curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
      curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L),
      // Signals would reach the game's threads; the resolver thread keeps look-ups off the frame.
      curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
      curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs),
      curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""),
      curl.easy_setopt(easy, CURLOPT_USERAGENT, "Tornel"),
      curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody),
      curl.easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(transfer)),
      // Refuses at once an answer whose announced length is already too large.
      curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes)),
      curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText),
      curl.easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(transfer)),
      curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers),
  };
  for (CURLcode code : codes)
    if (code != CURLE_OK) return code;
  if (request.method == HttpRequest::Method::Post) {
    // The size first: COPYPOSTFIELDS copies that many bytes, so a body may hold zeros.
    const auto size = static_cast<curl_off_t>(request.body.size());
    if (CURLcode code = curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size); code != CURLE_OK) return code;
    return curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }
  return CURLE_OK;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  for (auto& t : transfers_) Drop(*t);
  transfers_.clear();
  if (multi_) curl_->multi_cleanup(Multi(multi_));
}

bool HttpClient::Ready(std::string& error) {
  if (multi_) return true;
  curl_ = LoadCurl(error);
  if (curl_ && !(multi_ = curl_->multi_init())) error = "libcurl cannot start a transfer";
  return multi_ != nullptr;
}

HttpClient* HttpClient::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<HttpClient>() : nullptr;
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCompletion done) {
  std::string unavailable;
  const bool ready = Ready(unavailable);
  auto t = std::make_unique<Transfer>(curl_);
  t->id = nextId_++;
  t->done = std::move(done);
  t->maxBodyBytes = request.maxBodyBytes;
  if (!ready) {
    // Completes at the next frame hook like any other transfer, so callers have one path.
    t->response.error = unavailable;
    t->ended = true;
  } else {
    for (const std::string& header : request.headers) t->headers = curl_->slist_append(t->headers, header.c_str());
    t->easy = curl_->easy_init();
    CURLcode setup = t->easy ? Configure(*curl_, t->easy, request, t->headers, t.get(), t->errorText)
                             : CURLE_FAILED_INIT;
    if (setup == CURLE_OK && curl_->multi_add_handle(Multi(multi_), t->easy) != CURLM_OK) setup = CURLE_FAILED_INIT;
    if (setup != CURLE_OK) {
      t->response.error = curl_->easy_strerror(setup);
      t->ended = true;
    }
  }
  const HttpRequestId id = t->id;
  transfers_.push_back(std::move(t));
  return id;
}

HttpRequestId HttpClient::Get(std::string url, std::chrono::milliseconds timeout, HttpCompletion done,
                              std::size_t maxBodyBytes) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeout = timeout;
  request.maxBodyBytes = maxBodyBytes;
  return Send(std::move(request), std::move(done));
}

void HttpClient::Cancel(HttpRequestId id) {
  const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->id == id; });
  if (it == transfers_.end()) return;
  // Inside the frame hook the transfer may already be among those completing: keep the
  // object, drop only its completion.
  (*it)->done = nullptr;
  if (!(*it)->ended) {
    Drop(**it);
    transfers_.erase(it);
  }
}

std::size_t HttpClient::pending() const {
  return static_cast<std::size_t>(
      std::count_if(transfers_.begin(), transfers_.end(), [](auto& t) { return t->done != nullptr; }));
}

void HttpClient::AwaitActivity(std::chrono::milliseconds limit) {
  const bool due = std::any_of(transfers_.begin(), transfers_.end(), [](auto& t) { return t->ended; });
  if (transfers_.empty() || due) return;
  int ready = 0;
  curl_->multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(limit.count()), &ready);
}

void HttpClient::Drop(Transfer& transfer) {
  if (transfer.easy && !transfer.ended) curl_->multi_remove_handle(Multi(multi_), transfer.easy);
}

void HttpClient::OnFrameStart() {
  if (transfers_.empty()) return;
  int running = 0, queued = 0;
  if (!multi_) {
    // libcurl could not be loaded: every transfer has already ended with the reason.
  } else if (const CURLMcode code = curl_->multi_perform(Multi(multi_), &running); code != CURLM_OK) {
    spdlog::warn("HttpClient: transfers stalled this frame: {}", curl_->multi_strerror(code));
  }
  while (CURLMsg* message = multi_ ? curl_->multi_info_read(Multi(multi_), &queued) : nullptr) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
    long status = 0;
    curl_->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    t->response.status = static_cast<int>(status);
    if (const char* type = nullptr; curl_->easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
      t->response.contentType = type;
    const CURLcode result = message->data.result;
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      t->response.body.clear();
      t->response.error = "the answer is larger than the " + std::to_string(t->maxBodyBytes) +
                          " bytes this request takes; the transfer was stopped";
    } else if (result != CURLE_OK) {
      t->response.error = t->errorText[0] ? t->errorText : curl_->easy_strerror(result);
    }
    curl_->multi_remove_handle(Multi(multi_), t->easy);
    t->ended = true;
  }

  // Completions may start or cancel transfers: they run after the list is settled, in the
  // order the transfers were started, each one checked again just before it runs.
  std::vector<HttpRequestId> due;
  for (auto& t : transfers_)
    if (t->ended) due.push_back(t->id);
  for (HttpRequestId id : due) {
    const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->id == id; });
    std::unique_ptr<Transfer> t = std::move(*it);
    transfers_.erase(it);
    if (t->done) t->done(t->response);
  }
}

}  // namespace engine
