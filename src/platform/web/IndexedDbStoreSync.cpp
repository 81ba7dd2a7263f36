// The store's copy in IndexedDB: the page's script (web/pre.js) mounts the data folder on
// IDBFS and fills it from IndexedDB before the program starts; this module asks it to copy
// the folder back at the end of each frame in which the store wrote a batch, one copy at
// a time (a batch written during a copy is taken by the next).

#include <emscripten.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/StoreSync.h"

namespace engine {
namespace {

class IndexedDbStoreSync final : public EngineModule {
 public:
  explicit IndexedDbStoreSync(Engine& engine) : engine_(engine) {}

  void OnEndOfFrame() override {
    const std::uint64_t written = engine_.prefs().batchesWritten();
    if (written == requested_ || Syncing()) return;
    requested_ = written;
    EM_ASM({ Module.tornelStore.sync($0); }, static_cast<double>(written));
  }

  static bool Syncing() { return EM_ASM_INT({ return Module.tornelStore.syncing ? 1 : 0; }) != 0; }

 private:
  Engine& engine_;
  std::uint64_t requested_ = 0;
};

std::string LastError() {
  std::string error(static_cast<std::size_t>(EM_ASM_INT({ return lengthBytesUTF8(Module.tornelStore.error); })), '\0');
  EM_ASM({ stringToUTF8(Module.tornelStore.error, $0, $1); }, error.data(), error.size() + 1);
  return error;
}

}  // namespace

void AddStoreSync(Engine& engine) { engine.AddModule(std::make_unique<IndexedDbStoreSync>(engine)); }

StoreSyncStatus CurrentStoreSync() {
  return {"indexeddb", Engine::Current().prefs().batchesWritten(),
          static_cast<std::uint64_t>(EM_ASM_DOUBLE({ return Module.tornelStore.synced; })),
          IndexedDbStoreSync::Syncing(), LastError()};
}

}  // namespace engine
