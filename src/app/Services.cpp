#include "app/Services.h"

#include "app/Options.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "shell/SceneFlow.h"

bool IsStoreFolder(const std::filesystem::path& store) {
  if (store.empty()) return false;
  std::error_code ec;
  if (std::filesystem::is_directory(store, ec)) return true;
  if (std::filesystem::exists(store, ec)) return false;  // a store file already there
  return store.extension() != kStoreFileEnding;
}

Services StartServices(const AppOptions& options) {
  std::filesystem::path storeOption = options.store;
  if (IsStoreFolder(storeOption)) storeOption /= kStoreFileName;
  const engine::Paths paths = engine::Paths::FromEnvironment(storeOption);
  // The player's settings folder exists from the first run on, ready for a settings.json.
  std::error_code ec;
  if (options.settings.empty()) std::filesystem::create_directories(paths.config, ec);
  engine::Settings settings =
      engine::Settings::Load(options.settings.empty() ? paths.SettingsFile() : std::filesystem::path(options.settings));
  const std::string level =
      options.logLevel.empty() ? settings.GetString(engine::setting::LogLevel, "info") : options.logLevel;
  engine::SetupLogging(paths.LogFile(), level, "Tornel " TORNEL_VERSION);
  // A headless run is a test or a bot, and an editor run plays levels on trial: each keeps
  // the player's store out of it unless asked.
  const bool editing = options.scene == SceneFlow::kEditorScene;
  const bool onDisk = (!options.headless && !editing) || !options.store.empty();
  auto store = onDisk ? engine::PreferenceStore::Open(paths.store) : engine::PreferenceStore::InMemory();
  return {std::move(settings), std::move(store), onDisk ? paths.store.parent_path() : std::filesystem::path()};
}
