#include "HttpServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include "Requests.h"

namespace tornel_server {
namespace {

Call CallOf(const httplib::Request& req) {
  Call call{req.body, std::nullopt, req.remote_addr};
  if (req.has_header("Cookie")) {
    // Several Cookie headers are one list; only the first is read.
    const auto it = req.headers.find("Cookie");
    call.cookie = it->second;
  }
  if (const auto it = req.headers.find(std::string(server_records::kSessionHeader)); it != req.headers.end())
    call.sessionHeader = it->second;
  if (const auto it = req.headers.find(std::string(server_records::kFeedbackIdHeader)); it != req.headers.end())
    call.feedbackId = it->second;
  return call;
}

void Send(httplib::Response& res, const Answer& answer) {
  res.status = answer.status;
  res.set_content(answer.body, "application/json");
}

// A browser reads an answer to a page of another origin only when the answer names that
// origin; before a POST with a JSON body it asks with OPTIONS whether it may send it.
void AllowOrigin(httplib::Server& s, const std::string& origin) {
  const auto matches = [origin](const httplib::Request& req) { return req.get_header_value("Origin") == origin; };
  s.Options(".*", [origin, matches](const httplib::Request& req, httplib::Response& res) {
    if (!matches(req)) {
      res.status = 403;
      return;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST");
    res.set_header("Access-Control-Allow-Headers", "Content-Type, " + std::string(server_records::kSessionHeader) +
                                                       ", " + std::string(server_records::kFeedbackIdHeader));
    res.set_header("Access-Control-Max-Age", "600");
  });
  s.set_post_routing_handler([origin, matches](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Vary", "Origin");
    if (matches(req)) res.set_header("Access-Control-Allow-Origin", origin);
  });
}

}  // namespace

HttpServer::HttpServer(Service& service, const Config& config, bool feedbackOnly)
    : service_(service), config_(config) {
  if (!config.tlsCert.empty())
    http_ = std::make_unique<httplib::SSLServer>(config.tlsCert.c_str(), config.tlsKey.c_str());
  else
    http_ = std::make_unique<httplib::Server>();
  httplib::Server& s = *http_;
  const int threads = config.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  s.set_payload_max_length(kMaxBodyBytes);
  // Answers are small: send each at once instead of waiting for the last one's ACK.
  s.set_tcp_nodelay(true);
  s.set_keep_alive_max_count(1000);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);

  using Handler = Answer (Service::*)(const Call&);
  const auto route = [&](std::string_view path, Handler handler) {
    s.Post(std::string(path), [this, handler](const httplib::Request& req, httplib::Response& res) {
      Send(res, (service_.*handler)(CallOf(req)));
    });
  };
  if (!feedbackOnly) {
    route(server_records::kScorePath, &Service::Upload);
    route(server_records::kLeaderboardPath, &Service::Leaderboard);
    route(server_records::kDailyResultPath, &Service::DailyResult);
    route(server_records::kDailyBoardPath, &Service::DailyBoard);
  }
  route(server_records::kFeedbackPath, &Service::Feedback);
  s.Get("/health", [this](const httplib::Request&, httplib::Response& res) { Send(res, service_.Health()); });
  if (!config.corsOrigin.empty()) AllowOrigin(s, config.corsOrigin);

  // What the library refuses itself (a body over the limit, an unknown path or method)
  // gets the same refusal body and log line as the service's own refusals.
  s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    const std::string message = res.status == 413 ? "the body is over " + std::to_string(kMaxBodyBytes) + " bytes"
                                : res.status == 404 ? "no such endpoint"
                                                    : "the request was refused";
    Send(res, service_.Refuse(req.path, req.remote_addr, res.status, message));
  });
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(int port) {
  if (!http_->is_valid()) {
    spdlog::error("cannot serve HTTPS: the certificate {} or the key {} cannot be read", config_.tlsCert,
                  config_.tlsKey);
    return -1;
  }
  const int bound = port == 0 ? http_->bind_to_any_port(config_.listen) : (http_->bind_to_port(config_.listen, port) ? port : -1);
  if (bound < 0) spdlog::error("cannot listen on {} port {}", config_.listen, port);
  return bound;
}

void HttpServer::Serve() { http_->listen_after_bind(); }
void HttpServer::Stop() { http_->stop(); }
bool HttpServer::Running() const { return http_->is_running(); }

}  // namespace tornel_server
