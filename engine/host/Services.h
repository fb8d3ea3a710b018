// The engine services every host installs before the game registers: one call, whatever the host.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class AudioBackend;
class Engine;
class KeyValueStore;
class LinkLauncher;

/// What a host provides for a run: the parts that differ from one platform to another. The
/// desktop's (SQLite, OpenAL Soft, xdg-open, the simulated ad network) come from
/// DesktopServices (engine/host/DesktopServices.h).
struct HostServices {
  /// the profile store, open; required
  std::unique_ptr<KeyValueStore> store;
  /// what plays the sounds; null: the silent backend
  std::unique_ptr<AudioBackend> audio;
  /// how links leave the game; null: none does, an info line names each
  std::unique_ptr<LinkLauncher> links;
  /// Registers ENGINE's ads::AdSdk service with its hooks: its delivery (a service hook) and its
  /// cover query (Engine::AddCoverQuery) while a full-screen ad is shown; required.
  std::function<void(Engine&)> installAdSdk;
  /// where the analytics events are appended, one JSON line each
  std::filesystem::path analyticsFile;
};

/// Installs SERVICES on ENGINE, all owned by it, in this order: the store, the render state, the
/// audio state over `audio` (updated in the post-frame step), the analytics logger, the ad SDK,
/// the URL opener over `links` and the simulated store review service. Call once, before the
/// game registers and before any scene is built.
void InstallServices(Engine& engine, HostServices services);

}  // namespace engine
