// The menu's coin rewards: the bonus ladder's panel and the coin-for-ad buttons with their labels.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/BonusScript.h"

namespace game {

/// Builds "CoinsReward" (button "CoinsRewardBtn", refreshing BALANCE) and "DoubleRewardAd" (button
/// "DoubleRewardBtn", notice "NointernetAccess") at the left edge of STRIPPANEL, then under
/// MENUCANVAS, in this order (later ones lie above): "CoinAds" and "DoubleCoins" (no UI: they do nothing),
/// "BonusScript", and "BonusPanel", built hidden, a modal layer over the whole screen: title,
/// its own balance "CoinsTxt", the seven steps "Btn/Step1".."Btn/Step7" with their markers
/// "Available/AvailableN" and "Lock/LockN", and "CloseBtn". Every behaviour sits on an object
/// active at the start, so its first-frame step runs in the menu's first frame; BonusScript opens
/// BonusPanel itself. Call it from a scene builder, before the creation steps run; returns the
/// BonusScript, whose optional PrivacyPanel the caller may set.
BonusScript& BuildMenuRewards(engine::Engine& engine, engine::GameObject& menuCanvas, engine::GameObject& stripPanel,
                              engine::Text& balance);

}  // namespace game
