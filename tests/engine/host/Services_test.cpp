// InstallServices over a host's own parts, and the desktop's: every service a run needs, owned by the
// engine, or one error line and nothing installed.
#include "engine/host/DesktopServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/services/ads/AdSdk.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/review/ReviewService.h"
#include "engine/services/url/UrlOpener.h"
#include "engine/store/KeyValueStore.h"
#include "support/ScratchFolder.h"

namespace {

/// A host's audio: counts the updates it is given.
class CountingAudio final : public engine::AudioBackend {
 public:
  // The count lives in the test and is held by reference, because the backend itself is moved into
  // the engine with the HostServices and the test keeps no pointer to it.
  explicit CountingAudio(int& updates) : updates_(updates) {}
  void AddSource(engine::AudioSource&) override {}
  void RemoveSource(engine::AudioSource&) override {}
  void Send(engine::AudioSource&, const engine::AudioCommand&) override {}
  void AddListener(engine::AudioListener&) override {}
  void RemoveListener(engine::AudioListener&) override {}
  void Update() override { ++updates_; }

 private:
  int& updates_;
};

/// A host's links: keeps what it was asked to open.
class KeptLinks final : public engine::LinkLauncher {
 public:
  // As with the audio, the list stays with the test while the launcher goes to the engine.
  explicit KeptLinks(std::vector<std::string>& links) : links_(links) {}
  void Launch(const std::string& url, engine::Log&) override { links_.push_back(url); }

 private:
  std::vector<std::string>& links_;
};

TEST(InstallServices, AHostsOwnPartsServeTheGameAndItsAudioIsUpdatedAfterEveryFrame) {
  // Declared before the engine, so it is destroyed after it: the engine owns a store whose file
  // lies in this folder and has to let go of it first.
  test_support::ScratchFolder folder;
  engine::Engine e;
  std::string error;
  int updates = 0;
  std::vector<std::string> links;
  int adInstalls = 0;
  engine::HostServices services;
  // The host opens the store itself and hands it over. A failure comes back as a null pointer with
  // the reason in the error string, which the assertion prints.
  services.store = engine::OpenSqliteStore(folder.path() / "host.db", e.GetLog(), &error);
  ASSERT_TRUE(services.store) << error;
  services.audio = std::make_unique<CountingAudio>(updates);
  services.links = std::make_unique<KeptLinks>(links);
  // The ad SDK comes as a function that is given the engine, not as a finished object, since the
  // network installs itself there. The counter shows that it is called exactly once.
  services.installAdSdk = [&adInstalls](engine::Engine& engine) {
    ++adInstalls;
    engine::ads::InstallSimulatedAdNetwork(engine);
  };
  services.analyticsFile = folder.path() / "events.jsonl";
  // The services are moved from here on, so everything below is looked up through the engine.
  engine::InstallServices(e, std::move(services));

  EXPECT_EQ(adInstalls, 1);
  EXPECT_TRUE(engine::ads::FindSimulatedAdNetwork(e));
  EXPECT_TRUE(e.GetService<engine::ReviewService>());
  e.GetService<engine::UrlOpener>()->Open("https://quadtrail.example/privacy");
  // The opener checks the scheme before it calls the launcher, so the list must hold the https
  // link alone.
  e.GetService<engine::UrlOpener>()->Open("ftp://quadtrail.example");
  EXPECT_EQ(links, std::vector<std::string>{"https://quadtrail.example/privacy"}) << "a refused link reaches no host";
  e.GetService<engine::Analytics>()->LogEvent("Level_Number", "Start", 1);
  // No frame has run yet, so the events file must not depend on a tick to appear.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "events.jsonl"));

  // Three frames must give exactly three updates, which also means that installing the services
  // made none of its own.
  engine::HeadlessHost host(e, {.frames = 3});
  host.Run();
  EXPECT_EQ(updates, 3) << "one audio update per frame, with no call from the host";
}

// Audio and links are left null here. InstallServices must fill both gaps, so that game code finds
// a backend and an opener on such a host too.
TEST(InstallServices, AHostWithoutSoundOrLinksGetsTheSilentBackendAndLinksOnlyLogged) {
  test_support::ScratchFolder folder;
  engine::Engine e;
  std::string error;
  engine::HostServices services;
  services.store = engine::OpenSqliteStore(folder.path() / "host.db", e.GetLog(), &error);
  ASSERT_TRUE(services.store) << error;
  services.installAdSdk = [](engine::Engine& engine) { engine::ads::InstallSimulatedAdNetwork(engine); };
  services.analyticsFile = folder.path() / "events.jsonl";
  engine::InstallServices(e, std::move(services));
  // The cast looks at the concrete type behind the interface: a lookup that merely succeeds would
  // not tell the silent backend from another.
  EXPECT_TRUE(dynamic_cast<engine::NullAudioBackend*>(e.GetService<engine::AudioBackend>()));
  e.GetService<engine::UrlOpener>()->Open("https://quadtrail.example/privacy");
  EXPECT_TRUE(e.GetLog().Contains("Opening link https://quadtrail.example/privacy (headless: nothing is opened)."));
}

TEST(InstallDesktopServices, InstallsEveryServiceInTheDataFolderAndTheEngineClosesTheStore) {
  test_support::ScratchFolder folder;
  {
    // The inner scope ends the engine's life before the files are read back, so the checks after
    // it see what a finished run leaves on disk.
    engine::Engine e;
    // The second member holds the ad settings. A latency set here has to arrive in the network
    // that the install creates, which is checked further down.
    engine::DesktopServiceOptions options{folder.path(), {}};
    options.ads.latency = 0.25;
    // The result is an optional error line, so an empty one means success.
    ASSERT_EQ(engine::InstallDesktopServices(e, options), std::nullopt);
    EXPECT_TRUE(e.GetService<engine::RenderSettings>());
    EXPECT_TRUE(e.GetService<engine::QualitySettings>());
    EXPECT_TRUE(e.GetService<engine::Screen>());
    EXPECT_TRUE(e.GetService<engine::AudioClips>());
    EXPECT_TRUE(e.GetService<engine::AudioOutput>());
    auto* network = engine::ads::FindSimulatedAdNetwork(e);
    ASSERT_TRUE(network);
    EXPECT_EQ(e.GetService<engine::ads::AdSdk>(), network) << "the network is the engine's ad SDK";
    EXPECT_EQ(network->Settings().latency, 0.25);

    auto* analytics = e.GetService<engine::Analytics>();
    ASSERT_TRUE(analytics);
    analytics->LogEvent("Level_Number", "Success", 3);
    // Nothing saves the store explicitly. The value has to reach the file by the time the engine
    // is destroyed at the end of this scope.
    e.GetStore().SetInt("coins", 2500);
  }
  // The events and the profile are in the folder, and the store was closed with the engine.
  std::ifstream events(folder.path() / engine::kAnalyticsFile);
  std::string line;
  // The event is looked for in the first line, so nothing else may be written to the file ahead of
  // it.
  ASSERT_TRUE(std::getline(events, line));
  EXPECT_NE(line.find("\"Level_Number\""), std::string::npos) << line;
  // The engine's log went with the engine, so opening the store again needs one of its own.
  engine::Log log;
  std::string error;
  auto reopened = engine::OpenSqliteStore(folder.path() / engine::kProfileFile, log, &error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->GetInt("coins"), 2500);
}

TEST(InstallDesktopServices, AStoreThatCannotBeOpenedIsOneLineNamingItAndNothingIsInstalled) {
  test_support::ScratchFolder folder;
  // The folder is named but not created, which makes opening a store inside it fail.
  const auto missing = folder.path() / "gone";
  engine::Engine e;
  const auto failed = engine::InstallDesktopServices(e, {missing, {}});
  ASSERT_TRUE(failed);
  // The line must hold the full path of the profile file, not just the folder, and must not break,
  // so that it can be printed as a single error.
  EXPECT_NE(failed->find((missing / engine::kProfileFile).string()), std::string::npos) << *failed;
  EXPECT_EQ(failed->find('\n'), std::string::npos) << *failed;
  // One service from each area is looked up. A failing store must leave none of these behind,
  // whatever order the install works in.
  EXPECT_FALSE(e.GetService<engine::RenderSettings>());
  EXPECT_FALSE(e.GetService<engine::AudioClips>());
  EXPECT_FALSE(e.GetService<engine::Analytics>());
  EXPECT_FALSE(e.GetService<engine::ads::AdSdk>());
  EXPECT_FALSE(std::filesystem::exists(missing)) << "a failed install makes no folder";
}

}  // namespace
