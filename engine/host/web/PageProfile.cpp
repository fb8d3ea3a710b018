// IDBFS reads and writes are asynchronous: a write asked for while one runs is held and made
// when it ends, so the last state always reaches IndexedDB.
#include "engine/host/web/PageProfile.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

namespace {

EM_JS(void, MountIndexedDb, (const char* folder), {
  const path = UTF8ToString(folder);
  const done = function(persistent) { Module._quadtrail_profile_ready(persistent ? 1 : 0); };
  FS.mkdir(path);
  let store = null;
  try {
    if (typeof indexedDB == "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, path);
    store = path;
  } catch (e) {
    done(false);
    return;
  }
  Module.quadtrailProfile = {busy : false, again : false};
  const sync = function() {
    const state = Module.quadtrailProfile;
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    FS.syncfs(
        false, function(err) {
          state.busy = false;
          if (err) console.error("The profile could not be written to IndexedDB: " + err);
          if (state.again) {
            state.again = false;
            sync();
          }
        });
  };
  Module.quadtrailSyncProfile = sync;
  window.addEventListener("pagehide", sync);
  FS.syncfs(
      true, function(err) {
        if (err) {
          // Refused (private mode, no quota): the folder stays in memory, and nothing is written.
          FS.unmount(store);
          Module.quadtrailSyncProfile = function(){};
          done(false);
        } else {
          done(true);
        }
      });
});

EM_JS(void, SyncIndexedDb, (), {
  if (Module.quadtrailSyncProfile) Module.quadtrailSyncProfile();
});

/// what Mount was asked to call
engine::PageProfile::Ready readyCall = nullptr;

}  // namespace

// The mount's answer, called from the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE void quadtrail_profile_ready(int persistent) { readyCall(persistent != 0); }

namespace engine {

void PageProfile::Mount(Ready ready) {
  readyCall = ready;
  MountIndexedDb(kFolder);
}

void PageProfile::SyncIfChanged() {
  std::uint64_t state = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kFolder, ec)) {
    state += entry.file_size(ec);
    state += static_cast<std::uint64_t>(entry.last_write_time(ec).time_since_epoch().count());
    state += 1;
  }
  if (state == written_) return;
  written_ = state;
  SyncIndexedDb();
}

}  // namespace engine
