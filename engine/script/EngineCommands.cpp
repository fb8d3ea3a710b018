// The engine's scenario commands in one list, so no caller picks its own subset.
#include "engine/script/EngineCommands.h"

#include "engine/physics/PhysicsCommands.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/Device.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/review/ReviewService.h"
#include "engine/services/url/UrlOpener.h"

namespace engine {

void AddEngineCommands(CommandTable& table) {
  ads::AddAdCommands(table);
  AddDeviceCommands(table);
  AddPhysicsCommands(table);
  AddAnalyticsCommands(table);
  AddUrlCommands(table);
  AddReviewCommands(table);
}

}  // namespace engine
