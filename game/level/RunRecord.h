// What the end screen shows of the level run just ended: the result, the trail and the path driven.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace game {

/// How a level run ended.
enum class RunEnd {
  None,        ///< not ended yet (or no level was played this run)
  Finish,      ///< the finish or the last checkpoint reached
  CargoLost,   ///< the cargo fell off
  BoundsLeft,  ///< the quad left the play area
  ClockOut     ///< the countdown ran out
};

/// The end screen's line for END: "FINISHED", "CARGO LOST", "OUT OF BOUNDS", "OUT OF TIME"; empty for None.
std::string_view RunEndText(RunEnd end);

/// A checkpoint or a finish on the map.
struct RunGate {
  glm::vec2 at{0.0f};  ///< metres, world x and z
  bool collected = false;
};

/// Written by the level scene's RunRecorder, read by the end screen. Positions are metres of world
/// x and z, the map's plan.
struct RunRecord {
  /// a level scene has started this record
  bool started = false;
  /// 1..20, or 0 in a free mode
  int level = 0;
  /// true in the snow set-up
  bool snow = false;
  /// seconds of scaled time from the level's first frame to its end (the countdown's clock)
  double seconds = 0.0;
  int checkpoints = 0;       ///< collected
  int totalCheckpoints = 0;  ///< of the level (all three trails' in a free mode)
  /// coins the win paid (0 for a loss, level 20 or a free mode)
  int coinsWon = 0;
  /// seconds: the level's best win before this run; 0 when none
  float previousBest = 0.0f;
  /// this run's win set the level's best time
  bool newBest = false;
  RunEnd end = RunEnd::None;
  /// each trail of the level, from its start to its finish
  std::vector<std::vector<glm::vec2>> trails;
  std::vector<RunGate> gates;  ///< the checkpoints, collected or not
  std::vector<glm::vec2> finishes;
  /// the quad's place every kSampleSeconds of the run, then where it ended
  std::vector<glm::vec2> path;

  /// seconds of scaled time between two points of `path`
  static constexpr double kSampleSeconds = 0.5;
};

/// ENGINE's record of the last level run, made (empty) on first use: an engine service, so every
/// run of the app, and every test's engine, starts with none.
RunRecord& LastRun(engine::Engine& engine);

}  // namespace game
