#pragma once
// Where the preference store's file lasts beyond the program. On the desktop the file is
// on disk and nothing more is needed (StoreSyncDisk.cpp). In a page the file system is in
// memory: a module copies it to the browser's IndexedDB after each batch the store
// writes (web/IndexedDbStoreSync.cpp), and the page copies it again when it is hidden or
// left, so what was written before a tab closes is there at the next visit.

#include <cstdint>
#include <string>

namespace engine {

class Engine;

struct StoreSyncStatus {
  std::string mode;                 // "disk", or "indexeddb" in a page
  std::uint64_t batchesWritten = 0;  // batches the store wrote to its file
  std::uint64_t batchesSynced = 0;   // of those, the ones copied to IndexedDB (mode "indexeddb")
  bool syncing = false;              // a copy is under way
  std::string lastError;             // why the last copy failed; empty when it did not
};

// Adds the module that keeps the copy, where one is needed.
void AddStoreSync(Engine& engine);
// The state of the copy of the current engine's store.
StoreSyncStatus CurrentStoreSync();

}  // namespace engine
