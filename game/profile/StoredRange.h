// Stored values used as an index or a count: kept to their range, with one error line per scene.
#pragma once

#include <optional>
#include <string_view>

#include "game/profile/ProfileStore.h"

namespace engine {
class Engine;
}

/// The values a profile key may take where the game uses it as an index or a count. The store
/// reads raw (an edited profile, another build or a script may hold anything), so every such use
/// reads through ReadInRange.
struct StoredRange {
  std::string_view key;
  int lo;  ///< lowest value used
  int hi;  ///< highest value used
  /// the value used for any value outside lo..hi; unset, the nearest of lo and hi
  std::optional<int> outside;
};

namespace StoredRanges {

/// 0 a free mode, 1..20 a level; outside, the nearest (-3 plays the free mode, 25 level 20)
inline constexpr StoredRange LevelNumber{ProfileKeys::LevelNumber, 0, 20, std::nullopt};
/// garage index of the quad spawned and followed; outside, the free quad 0
inline constexpr StoredRange player{ProfileKeys::player, 0, 4, 0};
/// bonus-ladder steps collected, the step to mark next; outside, -1: no step is marked
inline constexpr StoredRange Bonus{ProfileKeys::Bonus, 0, 6, -1};
/// number of unlocked levels, as the level list counts its buttons; outside, the nearest
inline constexpr StoredRange LockNumber{ProfileKeys::LockNumber, 1, 20, std::nullopt};
/// the three modes; outside, -1: no mode, so nothing starts
inline constexpr StoredRange Modes{ProfileKeys::Modes, 0, 2, -1};
/// graphics preset 1..3; outside, 0: no preset is applied
inline constexpr StoredRange QualityLvl{ProfileKeys::QualityLvl, 1, 3, 0};

}  // namespace StoredRanges

/// The stored value of RANGE's key when it lies in lo..hi, else the value RANGE uses outside. A
/// value outside writes one error line for the scene that is running, however many behaviours
/// read the key:
///   Profile key "LevelNumber" holds 25, outside 0..20; using 20.
/// The stored value stays as it is: nothing is written back.
int ReadInRange(engine::Engine& engine, const StoredRange& range);
