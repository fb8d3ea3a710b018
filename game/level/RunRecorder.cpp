// The run's record, kept as the level plays.
#include "game/level/RunRecorder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/Names.h"
#include "game/content/TrailLine.h"
#include "game/level/Game.h"
#include "game/level/LevelOutcome.h"
#include "game/level/LevelQueries.h"
#include "game/level/Player.h"
#include "game/level/RunRecord.h"
#include "game/level/loser.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {
namespace {

// Builds the record of the last run while a level plays. The first frame clears it and lists the
// checkpoints with their trails; each later frame adds time, marks gates and samples the quad's
// place, until an outcome makes End note the cause and the time. checkpoints_ and the record's
// gates are filled in the same loop, so one index serves both. Places are kept as x and z, without
// height.
glm::vec2 Plan(glm::vec3 p) { return {p.x, p.z}; }

// The first T whose Ads flag is set, or null; End asks this of each type that can settle a level.
template <class T>
T* TookTheOutcome(const engine::Engine& engine) {
  for (engine::Behaviour* b : engine.FindBehaviours(T::TypeName))
    if (static_cast<T*>(b)->Ads) return static_cast<T*>(b);
  return nullptr;
}

}  // namespace

void RunRecorder::Describe(engine::TypeBuilder<RunRecorder>& b) {
  b.Field("checkpoints_", &RunRecorder::checkpoints_)
      .Field("elapsed_", &RunRecorder::elapsed_)
      .Field("sampledAt_", &RunRecorder::sampledAt_)
      .Field("ended_", &RunRecorder::ended_);
}

void RunRecorder::OnFirstFrame() {
  RunRecord& record = LastRun(GetEngine()) = RunRecord{};
  record.started = true;
  record.level = ReadInRange(GetEngine(), StoredRanges::LevelNumber);
  if (const Game* game = GetEngine().FindFirstObjectOfType<Game>()) record.snow = game->SnowEnv->ActiveInHierarchy();
  std::vector<const engine::GameObject*> levels;
  for (engine::GameObject* gate : GetEngine().FindObjectsWithTag(kCheckpointTag)) {
    checkpoints_.push_back(gate);
    record.gates.push_back({Plan(VolumeCentre(*gate)), false});
    const engine::GameObject* level = gate->Parent();
    // Several gates can share a parent; listing it once keeps its trail from being recorded once
    // per gate.
    if (level && std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
  }
  for (const engine::GameObject* level : levels) {
    const auto* trail = level->GetComponent<TrailPath>();
    if (!trail) continue;
    record.trails.push_back(trail->line.points);
    // A trail without a last gate adds no finish, so finishes can be shorter than trails.
    if (!trail->gates.empty() && trail->gates.back())
      record.finishes.push_back(Plan(VolumeCentre(*trail->gates.back())));
  }
  record.totalCheckpoints = static_cast<int>(checkpoints_.size());
  Sample();
}

void RunRecorder::OnFrame() {
  if (ended_) return;
  RunRecord& record = LastRun(GetEngine());
  elapsed_ += GetTime().DeltaTime();
  for (std::size_t k = 0; k < checkpoints_.size(); ++k) {
    const engine::GameObject* gate = checkpoints_[k].Get();
    // The collected flag lets a gate count once only; a gate whose object is gone is not counted.
    if (!record.gates[k].collected && gate && !gate->ActiveInHierarchy()) {
      record.gates[k].collected = true;
      ++record.checkpoints;
    }
  }
  if (elapsed_ - sampledAt_ >= RunRecord::kSampleSeconds) {
    // Advancing by the fixed step, not to elapsed_, keeps a late frame from delaying later
    // samples.
    sampledAt_ += RunRecord::kSampleSeconds;
    Sample();
  }
  // Comes last, so a gate collected in the outcome's frame still counts.
  if (LevelHasOutcome(GetEngine())) End();
}

void RunRecorder::Sample() {
  if (const JsVehicleController* quad = ActiveQuad(GetEngine()))
    LastRun(GetEngine()).path.push_back(Plan(quad->Owner().GetTransform().Position()));
}

void RunRecorder::End() {
  ended_ = true;
  RunRecord& record = LastRun(GetEngine());
  record.seconds = elapsed_;
  const engine::Engine& engine = GetEngine();
  if (TookTheOutcome<Game>(engine))
    record.end = RunEnd::ClockOut;
  else if (TookTheOutcome<loser>(engine))
    record.end = RunEnd::CargoLost;
  else if (const Player* player = TookTheOutcome<Player>(engine))
    record.end = player->WinPanel && player->WinPanel->ActiveSelf() ? RunEnd::Finish : RunEnd::BoundsLeft;
  Sample();
}

}  // namespace game
