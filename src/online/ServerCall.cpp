/*
 * Sends a JSON POST and hands back a shared Answer that the caller polls. The HTTP callback fills
 * the same object later, so nothing here blocks. The other functions build the address before a
 * call and describe its failure afterwards.
 */
#include "online/ServerCall.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "online/ServerRecords.h"

namespace server_call {
namespace {

// A server that does not answer within this is as good as offline: the screens say so
// instead of waiting on.
constexpr std::chrono::milliseconds kTimeout{10000};
// The largest answer read: a leaderboard page is a few kilobytes.
constexpr std::size_t kMaxAnswerBytes = 256u << 10;

}  // namespace

std::shared_ptr<const Answer> PostJson(std::string url, std::string body, std::string_view session,
                                       const std::vector<std::string>& extra) {
  auto answer = std::make_shared<Answer>();
  engine::HttpClient* http = engine::HttpClient::Find();
  if (!http) {
    answer->done = true;
    answer->response.error = "no network in this run";
    return answer;
  }
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers.push_back("Content-Type: application/json");
  // An empty session adds no session header at all.
  if (!session.empty())
    request.headers.push_back(engine::HttpClient::SendsCookies()
                                  ? "Cookie: " + server_records::SessionCookieHeader(session)
                                  : std::string(server_records::kSessionHeader) + ": " + std::string(session));
  request.headers.insert(request.headers.end(), extra.begin(), extra.end());
  request.timeout = kTimeout;
  request.maxBodyBytes = kMaxAnswerBytes;
  // The callback owns a share of the answer, so it can write even if the waiting caller has gone.
  // The response is stored before `done` is set, because a waiter reads it as soon as `done` is
  // true.
  http->Send(std::move(request), [answer](const engine::HttpResponse& response) {
    answer->response = response;
    answer->done = true;
  });
  return answer;
}

std::string FailureText(const engine::HttpResponse& response) {
  // The transport's error text takes precedence over the status.
  if (!response.error.empty()) return response.error;
  return "HTTP " + std::to_string(response.status);
}

void LogFailure(std::string_view what, const engine::HttpResponse& response) {
  const spdlog::level::level_enum level = response.status == 0 ? spdlog::level::info : spdlog::level::err;
  spdlog::log(level, "{}{}", what, FailureText(response));
}

std::string Endpoint(std::string_view host, std::string_view path) {
  std::string url(host);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + std::string(path);
}

}  // namespace server_call
