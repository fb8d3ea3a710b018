// The slot host and the ad test scenes.
#include "game/ads/AdSlotHost.h"

#include "engine/services/ads/SimulatedAdNetwork.h"
#include "game/ads/AdSdkStartup.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AppOpenAdController.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/CheckingAds.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/MRECViewController.h"
#include "game/ads/PersistentHost.h"
#include "game/ads/RewardedAdController.h"

namespace game {

engine::GameObject& BuildAdSlotHost(engine::Engine& engine) {
  // A live network pays what its rewarded units are set up to pay; the simulated one is told here.
  if (engine::ads::SimulatedAdNetwork* network = engine::ads::FindSimulatedAdNetwork(engine))
    network->Settings().reward = {kRewardedAdRewardAmount, std::string(kRewardedAdRewardType)};
  engine::GameObject& host = engine.CreateObject("AdSlotHost");
  host.AddComponent<PersistentHost>();
  host.AddComponent<AdSdkStartup>();
  host.AddComponent<InterstitialAdController>();
  host.AddComponent<RewardedAdController>();
  host.AddComponent<BannerViewController>();
  host.AddComponent<MRECViewController>();
  host.AddComponent<AppOpenAdController>();
  return host;
}

// When StartGame opens this scene it has already built a host, so the one made here is the second
// and gives way.
void BuildAdsTest(engine::Engine& engine) { BuildAdSlotHost(engine); }

// Started directly through StartGame, this scene still finds slots, since its name is not the
// launch scene's.
void BuildAdsCheck(engine::Engine& engine) { engine.CreateObject("CheckingAds").AddComponent<CheckingAds>(); }

}  // namespace game
