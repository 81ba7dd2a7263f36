#include "state/PrefManager.h"

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace Manager {
namespace {
engine::PreferenceStore& Store() { return engine::Engine::Current().prefs(); }
}  // namespace

void PrefManager::SetInt(std::string_view key, int val) { Store().SetInt(key, val); }
int PrefManager::GetInt(std::string_view key, int defVal) { return Store().GetInt(key, defVal); }
void PrefManager::SetString(std::string_view key, std::string_view val) { Store().SetString(key, val); }
std::string PrefManager::GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}
void PrefManager::Clear() { Store().DeleteAll(); }
bool PrefManager::HasKey(std::string_view key) { return Store().HasKey(key); }
bool PrefManager::GetBool(std::string_view key, bool def) { return GetInt(key, def ? 1 : 0) == 1; }
void PrefManager::SetBool(std::string_view key, bool val) { SetInt(key, val ? 1 : 0); }
void PrefManager::DeleteKey(std::string_view keyName) { Store().DeleteKey(keyName); }

}  // namespace Manager
