#include "platform/net/HttpClient.h"

#include <algorithm>

#include "platform/net/HttpTransfer.h"

namespace engine {

std::string TooLargeError(std::size_t maxBodyBytes) {
  return "the answer is larger than the " + std::to_string(maxBodyBytes) +
         " bytes this request takes; the transfer was stopped";
}

HttpClient* HttpClient::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<HttpClient>() : nullptr;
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

void HttpClient::OnFrameStart() {
  if (transfers_.empty()) return;
  MoveTransfers();
  CompleteEnded();
}

void HttpClient::CompleteEnded() {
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
