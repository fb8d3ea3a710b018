// The game's saved profile: the names of the values it keeps and typed access to them.
#pragma once

#include <string_view>

#include "engine/store/KeyValueStore.h"

/// The profile's key names. Saved profiles and scenario scripts use these exact,
/// case-sensitive spellings, so a rename loses the player's value.
namespace ProfileKeys {

inline constexpr std::string_view coins = "coins";              ///< coin balance, never below 0
inline constexpr std::string_view LevelNumber = "LevelNumber";  ///< level to play 1..20, 0 in a free mode
inline constexpr std::string_view LockNumber = "LockNumber";    ///< number of unlocked levels 1..20
inline constexpr std::string_view Modes = "Modes";              ///< 0 levels, 1 free mountain, 2 free snow
inline constexpr std::string_view player = "player";            ///< garage index 0..4 of the quad spawned
inline constexpr std::string_view quad2 = "quad2";              ///< 1 when the quad at garage index 1 is owned
inline constexpr std::string_view quad3 = "quad3";              ///< 1 when the quad at garage index 2 is owned
inline constexpr std::string_view quad4 = "quad4";              ///< 1 when the quad at garage index 3 is owned
inline constexpr std::string_view quad5 = "quad5";              ///< 1 when the quad at garage index 4 is owned
inline constexpr std::string_view vehicle = "vehicle";          ///< carousel index 0..2, read by nothing
inline constexpr std::string_view Bonus = "Bonus";              ///< bonus-ladder steps collected 0..6
inline constexpr std::string_view onlyone = "onlyone";          ///< menu first-run marker
inline constexpr std::string_view NewOne = "NewOne";            ///< settings first-run marker
inline constexpr std::string_view QualityLvl = "QualityLvl";    ///< 1 Low, 2 Medium, 3 High, 0 none chosen
inline constexpr std::string_view BkMusic = "BkMusic";          ///< music volume 0..1 (float)
inline constexpr std::string_view FullSound = "FullSound";      ///< overall volume 0..1 (float)
inline constexpr std::string_view BestTime = "BestTime";        ///< "BestTime1".."BestTime20": fastest win, s (float)

}  // namespace ProfileKeys

/// Nothing is cached: every get reads the store, so a value set elsewhere (a scenario script,
/// another screen) is seen at once. An absent key, or one of the other type, reads 0.
class ProfileStore {
 public:
  explicit ProfileStore(engine::KeyValueStore& store) : store_(store) {}

  int GetInt(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key) const;
  void SetFloat(std::string_view key, float value);
  /// Every set while the batch lives reaches the disk with the others or not at all: a game
  /// action that changes several keys holds one for its writes.
  engine::StoreBatch Batch() const { return engine::StoreBatch(store_); }

 private:
  engine::KeyValueStore& store_;
};

/// Every reward goes through here: the balance stops at the largest int instead of wrapping to
/// a negative one (a stored balance near the top would otherwise overflow on the next win).
/// Returns the new balance.
int AddCoins(ProfileStore profile, int amount);
