// A headless game for the reward flows: the slot host, a scene of one canvas with the menu's
// rewards, and ways to set which ad tiers are ready and to read what was loaded since a mark.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/RewardedAdController.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/MenuRewards.h"
#include "game/scenes/UiKit.h"
#include "tests/game/level/LevelFixture.h"

namespace reward_test {

/// Seconds until the tiered slots' first loads (5 s after their first frame) have completed at
/// the network's default latency of 1.5 s.
inline constexpr double kAllLoaded = 7.0;

inline constexpr const char* kRewardsScene = "MenuRewardsTest";

/// Which tiers hold a ready ad, in the waterfall's order.
struct Ready {
  bool rewardedHigh, rewardedLow, interstitialHigh, interstitialLow;
};
inline constexpr Ready kNone{false, false, false, false};

class Rewards : public level_test::Harness {
 public:
  Rewards() {
    engine.GetScenes().Register(kRewardsScene, [](engine::Engine& e) {
      auto& canvas = game::ui::Canvas(e, "Canvas");
      auto& balance = game::ui::BalanceLabel(e, canvas, "CoinsTxt", {game::ui::kTopRight, {-160, -40}, {280, 60}});
      game::BuildMenuRewards(e, canvas, canvas, balance);
    });
  }

  /// Starts SCENE with every tier loaded (a first start fills them), then empties those READY leaves out.
  void StartLoaded(std::string_view scene, Ready ready) {
    Start(scene);
    Seconds(kAllLoaded);
    Leave(ready);
  }
  void Leave(Ready ready) {
    Between([&] {
      auto& rewarded = *game::RewardedAdController::instance;
      auto& interstitial = *game::InterstitialAdController::instance;
      if (!ready.rewardedHigh) rewarded._rewardedAdHigh.reset();
      if (!ready.rewardedLow) rewarded._rewardedAdLow.reset();
      if (!ready.interstitialHigh) interstitial._interstitialAdHigh.reset();
      if (!ready.interstitialLow) interstitial._interstitialAdLow.reset();
    });
  }

  void Mark() {
    network->SetMark();
    logMark = engine.GetLog().TakeMark();
  }
  std::vector<std::string> LoadsSinceMark() const {
    std::vector<std::string> out;
    const auto& calls = network->Calls();
    for (std::size_t i = network->Mark(); i < calls.size(); ++i)
      if (calls[i].kind == engine::ads::AdCallKind::Load) out.push_back(calls[i].unitId);
    return out;
  }
  /// The ad unit on screen, or "" for none.
  std::string OnScreen() const { return network->OnScreen() ? std::string(network->OnScreen()->unitId) : ""; }
  bool LoggedSinceMark(std::string_view line) { return engine.GetLog().Contains(line, logMark); }

  engine::GameObject& At(const std::string& path) {
    engine::GameObject* o = engine.FindByPath(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }
  const std::string& TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->text; }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  int Coins() { return Profile().GetInt(ProfileKeys::coins); }

  /// The centre of the element at PATH on screen.
  glm::vec2 CentreOf(const std::string& path) {
    const engine::PixelRect rect = engine::ScreenRectOf(At(path), engine::PointerScreenSize(engine));
    return (rect.min + rect.max) * 0.5f;
  }
  /// Whether a tap at the centre of PATH lands on PATH's own element (not covered, not hidden).
  bool TopmostAtCentre(const std::string& path) {
    engine::GameObject* hit = engine::HitTest(engine, engine::PointerScreenSize(engine), CentreOf(path)).target;
    for (engine::GameObject* o = hit; o; o = o->Parent())
      if (o == &At(path)) return true;
    return false;
  }
  /// A player's tap at the centre of the element at PATH, through the pointer dispatcher,
  /// between frames: the topmost shown element there takes it. Returns TopmostAtCentre(PATH).
  bool Tap(const std::string& path) {
    const bool own = TopmostAtCentre(path);
    const glm::vec2 centre = CentreOf(path);
    auto& dispatcher = *engine::PointerDispatcher::Of(engine);
    Between([&] {
      dispatcher.Press(0, centre);
      dispatcher.Release(0, centre);
    });
    return own;
  }

  engine::Log::Mark logMark = 0;
};

inline std::vector<std::string> Ids(std::initializer_list<std::string_view> ids) { return {ids.begin(), ids.end()}; }

}  // namespace reward_test
