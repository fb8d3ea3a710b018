// quadtrail in a browser: the page's services, the game registered, the page host handed the
// frames once the profile's folder is read from IndexedDB.
#include <emscripten.h>

#include <memory>
#include <random>

#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/Services.h"
#include "engine/host/web/BrowserTabLauncher.h"
#include "engine/host/web/PageHost.h"
#include "engine/host/web/PageProbe.h"
#include "engine/host/web/PageProfile.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/ads/SimulatedAdSettings.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameModule.h"
#include "game/content/ContentCheck.h"

namespace {

/// The assets, packed into the page's data file at build time, are here in its file system.
constexpr const char* kAssets = "/assets";

// One line on the page, over the game, for what the page cannot do; the game plays on.
EM_JS(void, ShowPageNotice, (const char* text), {
  const notice = document.getElementById("notice");
  if (notice) {
    notice.textContent = UTF8ToString(text);
    notice.hidden = false;
  }
});

/// Everything a run owns: it lives as long as the page.
struct Page {
  engine::Engine engine{std::random_device{}()};
  std::unique_ptr<engine::PageHost> host;
  engine::PageProfile profile;
};

Page* page = nullptr;

void Fail(const std::string& message) {
  std::fprintf(stderr, "quadtrail: error: %s\n", message.c_str());
  ShowPageNotice(("The game cannot start: " + message).c_str());
}

void Start(bool persistent) {
  page = new Page();
  engine::Engine& engine = page->engine;
  engine::Log& log = engine.GetLog();
  // The console shows every line: the browser's developer tools are the page's log file.
  log.AddConsoleSink(engine::LogLevel::Info);
  if (!persistent) ShowPageNotice("Progress cannot be saved in this browser");
  const std::filesystem::path folder = engine::PageProfile::kFolder;
  std::string error;
  engine::HostServices services;
  services.store = engine::OpenSqliteStore(folder / engine::kProfileFile, log, &error);
  if (!services.store) return Fail(error);
  services.audio = engine::OpenAlBackend::Open(engine, error);
  if (!services.audio) log.Error("Sound is off: " + error + ".");
  services.links = std::make_unique<engine::BrowserTabLauncher>();
  services.installAdSdk = [](engine::Engine& e) { engine::ads::InstallSimulatedAdNetwork(e, {}); };
  services.analyticsFile = folder / engine::kAnalyticsFile;
  engine::InstallServices(engine, std::move(services));
  game::RegisterGame(engine);
  page->host = engine::PageHost::Create(engine, {}, error);
  if (!page->host) return Fail(error);
  page->host->SetAfterFrame([] { page->profile.SyncIfChanged(); });
  engine::InstallPageProbe(engine, page->host->TestAds());
  log.Info("QuadTrail starts in scene \"" + std::string(game::kLaunchScene) + "\" in the browser.");
  game::StartGame(engine, game::kLaunchScene);
  page->host->Run();
}

}  // namespace

int main() {
  engine::SetAssetsFolder(kAssets);
  if (auto fault = game::CheckShippedContent()) {
    Fail(*fault);
    return 2;
  }
  engine::PageProfile::Mount(&Start);
  return 0;
}
