#pragma once
// A real HTTP server on 127.0.0.1 for the online tests, run on its own threads. Routes are
// added on `routes` before Start(); the one built in, GET /config, serves `document()`
// with `status()` and counts its hits. Plain HTTP: the client's TLS set-up is libcurl's.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer() {
    // One request a connection, so stopping never waits for an idle kept-alive one.
    routes.set_keep_alive_max_count(1);
    routes.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      std::lock_guard<std::mutex> lock(mutex_);
      res.status = status_;
      res.set_content(document_, "application/json");
    });
  }
  ~LoopbackServer() {
    if (!thread_.joinable()) return;
    routes.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds a free port and serves until destruction. Returns once the server accepts.
  void Start() {
    port_ = routes.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { routes.listen_after_bind(); });
    // stop() before the loop runs would be lost and the join would hang.
    while (!routes.is_running()) std::this_thread::yield();
  }

  std::string Url(const std::string& path = "/config") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Serve(std::string document, int status = 200) {
    std::lock_guard<std::mutex> lock(mutex_);
    document_ = std::move(document);
    status_ = status;
  }
  int hits() const { return hits_; }

  httplib::Server routes;

 private:
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_{0};
  std::mutex mutex_;
  std::string document_ = "{}";
  int status_ = 200;
};

// A loopback address where nothing listens: a port the system just handed out and took back.
inline std::string UnreachableUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config";
}
