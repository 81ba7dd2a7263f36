/*
 * Forwards to the current engine's preference store, adding bounds for counter keys and a boolean
 * form over integers. Both integer calls look the key up in Counters, and the boolean calls go
 * through them.
 */
#include "state/PrefManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "state/Counters.h"

namespace Manager {
namespace {
engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }
}  // namespace

void PrefManager::SetInt(std::string_view key, int val) {
  // The bound holds on both sides: for "life", 12,000 is stored as 9,999 and -12,000 as -9,999.
  if (const auto bound = Counters::BoundOf(key)) val = std::clamp(val, -*bound, *bound);
  Store().SetInt(key, val);
}

int PrefManager::GetInt(std::string_view key, int defVal) {
  // The fallback passes through the same check, so a default beyond a counter's bound would be
  // clamped and stored too.
  const int stored = Store().GetInt(key, defVal);
  const auto bound = Counters::BoundOf(key);
  if (!bound || (stored >= -*bound && stored <= *bound)) return stored;
  // Stored back clamped, so the line is written once, not at every read.
  const int clamped = std::clamp(stored, -*bound, *bound);
  spdlog::warn("PrefManager: the stored \"{}\" {} is outside -{} to {}; it reads as {} from now on", key, stored,
               *bound, *bound, clamped);
  Store().SetInt(key, clamped);
  return clamped;
}
void PrefManager::SetString(std::string_view key, std::string_view val) { Store().SetString(key, val); }
std::string PrefManager::GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}
void PrefManager::Clear() { Store().DeleteAll(); }
bool PrefManager::HasKey(std::string_view key) { return Store().HasKey(key); }
// The default travels as 1 or 0, so a missing key compares back to the same boolean.
bool PrefManager::GetBool(std::string_view key, bool def) { return GetInt(key, def ? 1 : 0) == 1; }
void PrefManager::SetBool(std::string_view key, bool val) { SetInt(key, val ? 1 : 0); }
void PrefManager::DeleteKey(std::string_view keyName) { Store().DeleteKey(keyName); }

}  // namespace Manager
