// InstallServices: every service a run needs, owned by the engine, or one error line and nothing installed.
#include "engine/host/DesktopServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/services/ads/AdSdk.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "support/ScratchFolder.h"

namespace {

TEST(InstallServices, InstallsEveryServiceInTheDataFolderAndTheEngineClosesTheStore) {
  test_support::ScratchFolder folder;
  {
    engine::Engine e;
    engine::DesktopServiceOptions options{folder.path(), {}};
    options.ads.latency = 0.25;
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
    e.GetStore().SetInt("coins", 2500);
  }
  // The events and the profile are in the folder, and the store was closed with the engine.
  std::ifstream events(folder.path() / engine::kAnalyticsFile);
  std::string line;
  ASSERT_TRUE(std::getline(events, line));
  EXPECT_NE(line.find("\"Level_Number\""), std::string::npos) << line;
  engine::Log log;
  std::string error;
  auto reopened = engine::OpenSqliteStore(folder.path() / engine::kProfileFile, log, &error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->GetInt("coins"), 2500);
}

TEST(InstallServices, AStoreThatCannotBeOpenedIsOneLineNamingItAndNothingIsInstalled) {
  test_support::ScratchFolder folder;
  const auto missing = folder.path() / "gone";
  engine::Engine e;
  const auto failed = engine::InstallDesktopServices(e, {missing, {}});
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->find((missing / engine::kProfileFile).string()), std::string::npos) << *failed;
  EXPECT_EQ(failed->find('\n'), std::string::npos) << *failed;
  EXPECT_FALSE(e.GetService<engine::RenderSettings>());
  EXPECT_FALSE(e.GetService<engine::AudioClips>());
  EXPECT_FALSE(e.GetService<engine::Analytics>());
  EXPECT_FALSE(e.GetService<engine::ads::AdSdk>());
  EXPECT_FALSE(std::filesystem::exists(missing)) << "a failed install makes no folder";
}

}  // namespace
