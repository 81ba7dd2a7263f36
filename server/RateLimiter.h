#pragma once
// At most `perSecond` requests a second from one client address, with bursts of `burst`:
// a token bucket per address. Thread-safe. Addresses quiet for a minute are forgotten, so
// the table stays as small as the set of recent clients.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tornel_server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // perSecond 0: no limit.
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // Whether a request from `address` at `now` may go on; counts it when it may.
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  void Forget(Clock::time_point now);

  double perSecond_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};

}  // namespace tornel_server
