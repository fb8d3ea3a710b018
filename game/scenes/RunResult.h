// The end screen's account of the run: how it ended, level, time, checkpoints, coins, best time, route map.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

/// Fills its labels and draws the route map from the last run's record (LastRun) each time it
/// is shown, with the level's best time as the profile holds it then. A level left without an
/// outcome shows its number alone, and a scene started on its own the stored level.
class RunResult : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "RunResult";
  static void Describe(engine::TypeBuilder<RunResult>& b);

  /// "FINISHED", "CARGO LOST", "OUT OF BOUNDS" or "OUT OF TIME"
  engine::Ref<engine::Text> Ended;
  /// "LEVEL 7", or "OPEN WORLD" in a free mode
  engine::Ref<engine::Text> Level;
  /// "TIME 02:31.4": the countdown's seconds used
  engine::Ref<engine::Text> Time;
  /// "CHECKPOINTS 2 / 3"
  engine::Ref<engine::Text> Checkpoints;
  /// "COINS WON +1,500"
  engine::Ref<engine::Text> Coins;
  /// "BEST 02:10.0", "BEST --:--.-" before any win; empty in a free mode
  engine::Ref<engine::Text> Best;
  /// shown when this run set the best time
  engine::Ref<engine::GameObject> NewBest;
  /// the map's object (see DrawRouteMap)
  engine::Ref<engine::GameObject> RouteMap;

 protected:
  void OnEnabled() override;
};

}  // namespace game
