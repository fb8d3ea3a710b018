// The store opens first: it is the one service that can fail, so a failure leaves the engine bare.
#include "engine/host/DesktopServices.h"

#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/url/UrlOpener.h"
#if !defined(__EMSCRIPTEN__)
#include "engine/services/url/XdgOpenLauncher.h"
#endif
#include "engine/store/KeyValueStore.h"

namespace engine {

// Fills a HostServices value without installing any of it, so the early return for a store that
// did not open leaves nothing to undo. One ERROR string serves both openers: the store's text goes
// back to the caller, the sound's only to the log. InstallDesktopServices passes the finished
// value to InstallServices, or returns the text.
std::variant<HostServices, std::string> DesktopServices(Engine& engine, const DesktopServiceOptions& options) {
  std::string error;
  HostServices services;
  services.store = OpenSqliteStore(options.dataFolder / kProfileFile, engine.GetLog(), &error);
  if (!services.store) return error;
  if (options.sound) {
    services.audio = OpenAlBackend::Open(engine, error);
    if (!services.audio) engine.GetLog().Error("Sound is off: " + error + ".");
  }
#if !defined(__EMSCRIPTEN__)
  if (options.openLinks) services.links = std::make_unique<XdgOpenLauncher>();
#endif
  // Copies the ad settings into the closure, which runs later inside InstallServices and so needs
  // nothing from OPTIONS.
  services.installAdSdk = [settings = options.ads](Engine& e) { ads::InstallSimulatedAdNetwork(e, settings); };
  services.analyticsFile = options.dataFolder / kAnalyticsFile;
  return services;
}

std::optional<std::string> InstallDesktopServices(Engine& engine, const DesktopServiceOptions& options) {
  auto services = DesktopServices(engine, options);
  if (auto* error = std::get_if<std::string>(&services)) return *error;
  // Moved, because the unique pointers inside make HostServices impossible to copy.
  InstallServices(engine, std::get<HostServices>(std::move(services)));
  return std::nullopt;
}

}  // namespace engine
