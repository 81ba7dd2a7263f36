/*
 * Carries the HTTP client's requests over libcurl's multi interface. Send builds an easy handle
 * for a request and attaches it to the shared multi handle; MoveTransfers lets libcurl read and
 * write, during which AppendBody collects the bodies, and then marks the finished transfers. The
 * ended flag ties the steps together: once it is set, the response is final and the handle is no
 * longer attached. Each easy handle holds a pointer to its Transfer, which leads from a libcurl
 * message back to the response.
 */
#include "platform/net/HttpClient.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpTransfer.h"

namespace engine {

struct HttpClient::Carrier {
  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;
  ~Carrier() {
    if (multi) curl->multi_cleanup(multi);
  }
};

// libcurl writes to errorText by address, so this object must stay in place, uncopied, while its
// easy handle lives.
struct HttpClient::Transfer::Native {
  explicit Native(const CurlLibrary* library) : curl(library) {}
  const CurlLibrary* curl;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;
  ~Native() {
    // The handle goes first: libcurl keeps a pointer to the header list without copying it, so the
    // list must outlive the handle.
    if (easy) curl->easy_cleanup(easy);
    if (headers) curl->slist_free_all(headers);
  }
};

HttpClient::Transfer::Transfer() = default;
HttpClient::Transfer::~Transfer() = default;

namespace {

// libcurl hands over the body already decompressed; returning less than it gave stops
// the transfer with CURLE_WRITE_ERROR.
size_t AppendBody(char* data, size_t size, size_t count, void* transfer) {
  auto& t = *static_cast<HttpClient::Transfer*>(transfer);
  const size_t n = size * count;
  // The stored size never passes the cap, so the subtraction cannot wrap. With a cap of 10 and 8
  // bytes stored, 2 more fit, while 3 are refused and stop the transfer.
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
  // Setting the post fields also switches the handle from its default GET to POST; a body given
  // with a Get is ignored.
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
  // Running handles are detached before clear() frees them; carrier_ is destroyed after this body,
  // so the multi handle is cleaned up last.
  for (auto& t : transfers_) Drop(*t);
  transfers_.clear();
}

bool HttpClient::SendsCookies() { return true; }

bool HttpClient::Ready(std::string& error) {
  if (carrier_) return true;
  const CurlLibrary* curl = LoadCurl(error);
  CURLM* multi = curl ? curl->multi_init() : nullptr;
  if (curl && !multi) error = "libcurl cannot start a transfer";
  // On failure carrier_ stays null and the next request comes through here again.
  if (multi) carrier_.reset(new Carrier{curl, multi});
  return carrier_ != nullptr;
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCompletion done) {
  std::string unavailable;
  const bool ready = Ready(unavailable);
  // libcurl is given this object's address, which holds when transfers_ grows because the list
  // stores only pointers.
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->done = std::move(done);
  t->maxBodyBytes = request.maxBodyBytes;
  if (!ready) {
    // Completes at the next frame hook like any other transfer, so callers have one path.
    t->response.error = unavailable;
    t->ended = true;
  } else {
    const CurlLibrary& curl = *carrier_->curl;
    t->native = std::make_unique<Transfer::Native>(&curl);
    Transfer::Native& n = *t->native;
    for (const std::string& header : request.headers) n.headers = curl.slist_append(n.headers, header.c_str());
    n.easy = curl.easy_init();
    CURLcode setup = n.easy ? Configure(curl, n.easy, request, n.headers, t.get(), n.errorText) : CURLE_FAILED_INIT;
    if (setup == CURLE_OK && curl.multi_add_handle(carrier_->multi, n.easy) != CURLM_OK) setup = CURLE_FAILED_INIT;
    if (setup != CURLE_OK) {
      t->response.error = curl.easy_strerror(setup);
      t->ended = true;
    }
  }
  const HttpRequestId id = t->id;
  transfers_.push_back(std::move(t));
  return id;
}

void HttpClient::AwaitActivity(std::chrono::milliseconds limit) {
  // This also covers a missing carrier: every transfer has then ended already in Send, so the poll
  // below is not reached.
  const bool due = std::any_of(transfers_.begin(), transfers_.end(), [](auto& t) { return t->ended; });
  if (transfers_.empty() || due) return;
  int ready = 0;
  carrier_->curl->multi_poll(carrier_->multi, nullptr, 0, static_cast<int>(limit.count()), &ready);
}

void HttpClient::Drop(Transfer& transfer) {
  // Detaches only; the easy handle is freed with the Transfer. An ended one is already detached or
  // was never attached.
  if (transfer.native && transfer.native->easy && !transfer.ended)
    carrier_->curl->multi_remove_handle(carrier_->multi, transfer.native->easy);
}

void HttpClient::MoveTransfers() {
  // Without libcurl every transfer has already ended with the reason.
  if (!carrier_) return;
  const CurlLibrary& curl = *carrier_->curl;
  int running = 0, queued = 0;
  if (const CURLMcode code = curl.multi_perform(carrier_->multi, &running); code != CURLM_OK)
    spdlog::warn("HttpClient: transfers stalled this frame: {}", curl.multi_strerror(code));
  while (CURLMsg* message = curl.multi_info_read(carrier_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
    CURL* easy = t->native->easy;
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    t->response.status = static_cast<int>(status);
    if (const char* type = nullptr; curl.easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
      t->response.contentType = type;
    // Taken before the handle is removed, because the message does not survive that call.
    const CURLcode result = message->data.result;
    // AppendBody sets tooLarge from the bytes it counts; the libcurl code comes from the announced
    // length. Both give the same error and no body.
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      t->response.body.clear();
      t->response.error = TooLargeError(t->maxBodyBytes);
    } else if (result != CURLE_OK) {
      // libcurl's own text is more precise but may be empty. A status already received stays: a
      // time-out halfway through a 200 answer keeps 200, and ok() is false because of the error.
      t->response.error = t->native->errorText[0] ? t->native->errorText : curl.easy_strerror(result);
    }
    curl.multi_remove_handle(carrier_->multi, easy);
    t->ended = true;
  }
}

}  // namespace engine
