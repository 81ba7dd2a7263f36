#pragma once
// The game's thin wrapper over the engine's preference store. Booleans are integers:
// 1 is true and any other value reads false. The counters of Counters.h are kept within
// their bounds on every read and write. Callable whenever an engine exists; every write
// goes to the store at once.

#include <string>
#include <string_view>

namespace Manager {

class PrefManager {
 public:
  static void SetInt(std::string_view key, int val);
  static int GetInt(std::string_view key, int defVal);
  static void SetString(std::string_view key, std::string_view val);
  static std::string GetString(std::string_view key, std::string_view def);
  // Deletes every key of the store, the settings kept under class-prefixed keys included.
  static void Clear();
  static bool HasKey(std::string_view key);
  static bool GetBool(std::string_view key, bool def);
  static void SetBool(std::string_view key, bool val);
  static void DeleteKey(std::string_view keyName);
};

}  // namespace Manager
