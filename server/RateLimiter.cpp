/*
 * Keeps a bucket of tokens for each address, refilled by elapsed time when a request comes, so no
 * timer is needed.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace tornel_server {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  if (perSecond_ <= 0) return true;
  std::lock_guard lock(mutex_);
  Forget(now);
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    const double seconds = std::chrono::duration<double>(now - b.last).count();
    // At 5 a second an empty bucket regains one token in 0.2 seconds, and never holds more than
    // the burst.
    b.tokens = std::min(burst_, b.tokens + seconds * perSecond_);
    b.last = now;
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

void RateLimiter::Forget(Clock::time_point now) {
  constexpr auto kQuiet = std::chrono::minutes(1);
  // Sweeping walks the whole table under the lock, hence once a minute at most.
  if (now - lastSweep_ < kQuiet) return;
  lastSweep_ = now;
  std::erase_if(buckets_, [&](const auto& entry) { return now - entry.second.last > kQuiet; });
}

}  // namespace tornel_server
