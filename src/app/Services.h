#pragma once
// Logging, settings and the preference store, started before the engine.

#include <filesystem>
#include <memory>

#include "platform/PreferenceStore.h"
#include "platform/Settings.h"

struct AppOptions;

// The store file's name inside a folder given as --store.
inline constexpr const char* kStoreFileName = "prefs.sqlite";
inline constexpr const char* kStoreFileEnding = ".sqlite";

// Whether a --store path names a folder to keep kStoreFileName in (created when missing):
// an existing folder, or a path that is neither an existing file nor ends in ".sqlite".
// Analytics and configuration files go beside the store, so each run's folder is its own.
bool IsStoreFolder(const std::filesystem::path& store);

struct Services {
  engine::Settings settings;
  std::unique_ptr<engine::PreferenceStore> store;
  // Where analytics events and crash lines go: beside the store; empty when the run keeps
  // no store on disk (headless without --store).
  std::filesystem::path analyticsFolder;
};

// Loads the settings, sets up logging (stderr and the log file) and opens the store
// named by the options (a file, or a folder holding kStoreFileName). Never fails: each part falls back with a log line.
Services StartServices(const AppOptions& options);
