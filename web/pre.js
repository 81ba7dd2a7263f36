// Part of the game's script, run before the program starts.

// The store lives in the data folder (~/.local/share/tornel) of an in-memory file system:
// IDBFS keeps a copy in IndexedDB, read back before the program starts, written after each
// batch the store writes (platform/web/IndexedDbStoreSync.cpp) and when the page is hidden
// or left, the last moment a closing tab gives.
Module.tornelStore = {
  root: '/home/web_user/.local',
  syncing: false,
  again: false,
  synced: 0,      // the store's batches known to be in IndexedDB
  error: '',
  sync: function (batch) {
    var store = Module.tornelStore;
    if (store.syncing) {
      store.again = true;
      return;
    }
    store.syncing = true;
    FS.syncfs(false, function (error) {
      store.syncing = false;
      if (error) {
        store.error = 'IndexedDB refused the copy: ' + error;
      } else {
        store.error = '';
        store.synced = Math.max(store.synced, batch);
      }
      if (store.again) {
        store.again = false;
        store.sync(batch);
      }
    });
  },
};

Module.preRun = [].concat(Module.preRun || [], function () {
  var root = Module.tornelStore.root;
  FS.mkdirTree(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('tornel-store');
  FS.syncfs(true, function (error) {
    if (error) Module.tornelStore.error = 'IndexedDB could not be read: ' + error;
    removeRunDependency('tornel-store');
  });
});

(function () {
  function flush() {
    Module.tornelStore.sync(Module.tornelStore.synced);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();

// The automation commands, as `--stdin` takes them: one line in, its JSON answer out.
window.tornel = {
  command: function (line) {
    return Module.ccall('tornel_command', 'string', ['string'], [line]);
  },
};
