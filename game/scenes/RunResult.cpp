// The run's labels and its map, from the record and the profile.
#include "game/scenes/RunResult.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/frontend/GarageTiers.h"
#include "game/level/RunRecord.h"
#include "game/profile/BestTimes.h"
#include "game/profile/StoredRange.h"
#include "game/scenes/RouteMap.h"

namespace game {

// Turns the last run's record into the end screen's text each time the object is enabled. Two
// values steer it: whether the run had an outcome, without which its own figures are blanked or
// hidden, and the level number, where zero or less means a free mode. The references bound here
// must all be set before then.
void RunResult::Describe(engine::TypeBuilder<RunResult>& b) {
  b.Field("Ended", &RunResult::Ended)
      .Field("Level", &RunResult::Level)
      .Field("Time", &RunResult::Time)
      .Field("Checkpoints", &RunResult::Checkpoints)
      .Field("Coins", &RunResult::Coins)
      .Field("Best", &RunResult::Best)
      .Field("NewBest", &RunResult::NewBest)
      .Field("RouteMap", &RunResult::RouteMap);
}

void RunResult::OnEnabled() {
  const RunRecord& run = LastRun(GetEngine());
  const bool played = run.end != RunEnd::None;
  // A level left without an outcome still names itself; a win has moved the stored level on.
  const int level = run.started ? run.level : ReadInRange(GetEngine(), StoredRanges::LevelNumber);
  Level->text = level > 0 ? "LEVEL " + std::to_string(level) : "OPEN WORLD";
  Ended->text = std::string(RunEndText(run.end));
  Time->text = played ? "TIME " + TimeLabel(run.seconds) : "";
  Checkpoints->text =
      played ? "CHECKPOINTS " + std::to_string(run.checkpoints) + " / " + std::to_string(run.totalCheckpoints) : "";
  Coins->text = played ? "COINS WON +" + CoinsLabel(run.coinsWon) : "";
  // Zero stands for no stored time, so level 7 without one reads "BEST --:--.-"; a free mode skips
  // the lookup.
  const float best = level > 0 ? BestTime(ProfileStore(GetStore()), level) : 0.0f;
  Best->text = level <= 0 ? "" : "BEST " + (best > 0.0f ? TimeLabel(best) : std::string("--:--.-"));
  NewBest->SetActive(played && run.newBest);
  RouteMap->SetActive(played);
  // Without an outcome the hidden map is not redrawn and keeps what it held.
  if (played) DrawRouteMap(GetEngine(), *RouteMap, run);
}

}  // namespace game
