// The profile's folder in the browser: kept in IndexedDB through Emscripten's IDBFS, written back
// after every frame that changed it and when the page is left.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// The folder's life: Mount fills it from IndexedDB (asynchronously), SyncIfChanged writes it
/// back (asynchronously too; the write began within the frame that changed the files), and the
/// page's pagehide writes it once more. A browser that refuses IndexedDB (private windows,
/// no quota) leaves the folder in memory for the page's life.
class PageProfile {
 public:
  /// Where the profile lives in the page's file system.
  static constexpr const char* kFolder = "/profile";
  /// Called once the folder is ready: PERSISTENT is false when IndexedDB refused it.
  using Ready = void (*)(bool persistent);
  /// Mounts kFolder on IndexedDB, reads what it kept, then calls READY. Returns at once.
  static void Mount(Ready ready);

  /// After a frame: starts a write to IndexedDB when a file in kFolder changed since the last.
  void SyncIfChanged();

 private:
  /// the folder's files' sizes and change times, summed, as last written
  std::uint64_t written_ = 0;
};

}  // namespace engine
