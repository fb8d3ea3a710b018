// The run record as an engine service.
#include "game/level/RunRecord.h"

#include <memory>

#include "engine/core/Engine.h"

namespace game {

// Names a run's end for display and keeps one run record per engine, created on first request.
std::string_view RunEndText(RunEnd end) {
  switch (end) {
    case RunEnd::Finish: return "FINISHED";
    case RunEnd::CargoLost: return "CARGO LOST";
    case RunEnd::BoundsLeft: return "OUT OF BOUNDS";
    case RunEnd::ClockOut: return "OUT OF TIME";
    case RunEnd::None: break;
  }
  return "";
}

RunRecord& LastRun(engine::Engine& engine) {
  // An existing record comes back with its earlier contents, not reset.
  if (auto* record = engine.GetService<RunRecord>()) return *record;
  return engine.AddService(std::make_unique<RunRecord>());
}

}  // namespace game
