#pragma once
// Runs the scope under a fixed time zone, given as POSIX rules (so no zone database is
// needed), and puts the earlier one back afterwards. Zones can be changed mid-test by
// letting one InZone go and making another.

#include <ctime>

#include "platform/ScopedEnv.h"

inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

class InZone {
 public:
  explicit InZone(const char* tz) : env_{{"TZ", tz}} { tzset(); }

 private:
  struct Reload {
    ~Reload() { tzset(); }
  };
  Reload reload_;  // destroyed after env_ has put TZ back
  ScopedEnv env_;
};
