// Whether the level scene has taken its outcome: a level run ends one way only.
#pragma once

namespace engine {
class Engine;
}

namespace game {

/// True once the level has its outcome: the countdown ran out (Game.Ads), the quad met the
/// finish, its last checkpoint or the play area's bounds (Player.Ads), or the cargo fell
/// (loser.Ads). Each of them takes an outcome only while this is false, so the end screen shows
/// the one that was taken, and paid.
bool LevelHasOutcome(const engine::Engine& engine);

}  // namespace game
