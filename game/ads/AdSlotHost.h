// The object that carries the ad slots across scene loads, and the two scenes that test them.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

/// Makes "AdSlotHost" with PersistentHost, AdSdkStartup and the five slots, in that order: the
/// keep-one rule runs before anything else is created, and the start-up asks for main-thread
/// delivery before any slot's first step. A second host removes itself at creation. On the
/// simulated network it also sets the reward the rewarded units pay (kRewardedAdRewardAmount and
/// kRewardedAdRewardType), as a live network's unit settings would.
engine::GameObject& BuildAdSlotHost(engine::Engine& engine);

/// "AdsTest": the slot host alone.
void BuildAdsTest(engine::Engine& engine);
/// "AdsCheck": a CheckingAds object alone; load it after "AdsTest", as the menu comes after
/// the loading scene, so that the slots already stand.
void BuildAdsCheck(engine::Engine& engine);

}  // namespace game
