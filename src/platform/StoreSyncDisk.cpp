/*
 * Adds no module and reports each batch written as synced too, with no copy under way.
 */
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/StoreSync.h"

namespace engine {

void AddStoreSync(Engine&) {}

StoreSyncStatus CurrentStoreSync() {
  const std::uint64_t written = Engine::Current().prefs().batchesWritten();
  return {"disk", written, written, false, {}};
}

}  // namespace engine
