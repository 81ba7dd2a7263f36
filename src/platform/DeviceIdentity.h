#pragma once
// Who this installation is to the game's servers: a stable identifier of 32 lower-case
// hexadecimal digits, made at random on the first run and kept in a file of the data
// folder (so a new store folder is a new installation, as a reinstall is on a phone), and
// the device's name as the system reports it (the host name on the desktop).
//
// Without a folder (a headless run that keeps nothing on disk) the identifier lasts for
// the run only. A kept file that does not hold an identifier is replaced, with one log line.

#include <filesystem>
#include <string>

#include "platform/Engine.h"

namespace engine {

class DeviceIdentity final : public EngineModule {
 public:
  static constexpr const char* kFileName = "device_id";

  // Reads or makes the identifier in `folder` / kFileName; an empty folder keeps none.
  explicit DeviceIdentity(const std::filesystem::path& folder);

  // The module of the current engine, or null.
  static DeviceIdentity* Find();

  const std::string& deviceUniqueIdentifier() const { return id_; }
  const std::string& deviceName() const { return name_; }

  // Whether `text` has the identifier's form.
  static bool IsIdentifier(const std::string& text);

 private:
  std::string id_;
  std::string name_;
};

}  // namespace engine
