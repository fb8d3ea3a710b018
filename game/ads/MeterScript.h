// The reward meter: a swinging needle over four zones picks 2X to 5X of 1500 coins, paid for an ad.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

/// The needle's motion is the scene's; this only reads it. The needle value is the z component
/// of the needle's world rotation (x, y, z, w): sin(a/2) for a turn of a degrees about z, so
/// positive angles give the 2X and 3X zones, negative ones 4X and 5X.
class MeterScript : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "MeterScript";
  static void Describe(engine::TypeBuilder<MeterScript>& b);

  /// seconds of scaled time after the first frame before the decline button shows
  static constexpr double kNoThanksDelay = 10.0;

  /// One zone of the dial.
  struct Zone {
    std::string_view line;  ///< info line written while the needle is in it and at its payment
    std::string_view text;  ///< CoinMultiply's text
    int coins;
  };
  /// needle values of the zones' edges: ±kOuterEdge, ±kInnerEdge and 0
  static constexpr float kOuterEdge = 0.7f;
  static constexpr float kInnerEdge = 0.35f;
  /// The zone of needle value V; none on or beyond an edge (0.7, 0.35, 0, -0.35, -0.7).
  static std::optional<Zone> ZoneOf(float v);

  /// notice: hidden at the first frame, then shown with the last outcome's text
  engine::Ref<engine::Text> NointernetAccess;
  /// the swinging needle; only its rotation is read
  engine::Ref<engine::GameObject> needle;
  /// the needle value last read, -1..1 (every frame and at each payment)
  float Needlevalue = 0.0f;
  /// the coins of the zone under the needle
  engine::Ref<engine::Text> CoinMultiply;
  /// the decline button, shown 10 s after the first frame
  engine::Ref<engine::GameObject> NoThanksBtn;
  /// the reward button (CLAIM), hidden once a claim has paid
  engine::Ref<engine::GameObject> RewardBtn;

  /// The reward button's call: one paid claim per meter, so after one it does nothing. A
  /// rewarded ad pays in its reward callback, from the zone under the needle then, and closed
  /// before its reward turns the notice to "No Reward"; an interstitial pays as it opens, from
  /// the zone under the needle then (the game is paused from the press on, so the zone of the
  /// press).
  void CoinsRewarded();
  /// Pays the zone under the needle now; nothing on an edge or outside the zones. Not a claim:
  /// it pays each time it is called.
  void OnRewardButtonClick();
  /// Shows the decline button.
  void Func();

 protected:
  void OnFirstFrame() override;
  /// Per-frame step: reads the needle and shows its zone's coins.
  void OnFrame() override;

 private:
  float ReadNeedle();
  /// OnRewardButtonClick; whether it paid.
  bool PayZone();
  /// A claim's payment: the zone under the needle, unless a claim has paid already.
  void PayClaim();

  /// a claim has paid: the meter pays no other
  bool claimPaid_ = false;
};

}  // namespace game
