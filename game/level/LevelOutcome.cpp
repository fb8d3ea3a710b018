// The level's outcome, read from the flags of the three behaviours that can take it.
#include "game/level/LevelOutcome.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/level/Game.h"
#include "game/level/Player.h"
#include "game/level/loser.h"

namespace game {
namespace {

template <class T>
bool AnyTookIt(const engine::Engine& engine) {
  const auto live = engine.FindBehaviours(T::TypeName);
  return std::any_of(live.begin(), live.end(), [](engine::Behaviour* b) { return static_cast<T*>(b)->Ads; });
}

}  // namespace

bool LevelHasOutcome(const engine::Engine& engine) {
  return AnyTookIt<Game>(engine) || AnyTookIt<Player>(engine) || AnyTookIt<loser>(engine);
}

}  // namespace game
