#pragma once
// The service over HTTP (cpp-httplib): HTTPS when a certificate and key are set, plain HTTP
// otherwise (Config refuses that off loopback). Requests run on a pool of threads; Stop()
// may be called from any thread, e.g. a signal watcher.

#include <memory>
#include <string>

#include "Service.h"

namespace httplib {
class Server;
}

namespace tornel_server {

class HttpServer {
 public:
  // feedbackOnly: serve the feedback path and the health check alone.
  HttpServer(Service& service, const Config& config, bool feedbackOnly = false);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds `port` on the configured address (0: any free one); returns the port, or -1 when
  // it cannot (the reason is logged).
  int Bind(int port);
  // Serves until Stop(). Call after Bind().
  void Serve();
  void Stop();
  // Whether Serve() is accepting requests.
  bool Running() const;

 private:
  Service& service_;
  const Config& config_;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace tornel_server
