// Speed from the quad's body, not its wheels, so a spinning or locked wheel does not show.
#include "game/level/Speedometer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LevelQueries.h"

namespace game {

// Writes the active quad's speed and gear to two labels each frame, taking both from its rigid
// body's velocity and its gearbox.
void Speedometer::Describe(engine::TypeBuilder<Speedometer>& b) {
  b.Field("speedText", &Speedometer::speedText)
      .Field("gearText", &Speedometer::gearText)
      .Field("quad", &Speedometer::quad, engine::FieldUse::Optional);
}

// Metres per second times 3.6, rounded: 10 and -10 both give "36".
std::string Speedometer::SpeedLabel(float metresPerSecond) {
  return std::to_string(std::lround(std::fabs(metresPerSecond) * 3.6f));
}

std::string Speedometer::GearLabel(int gear, float forwardSpeed) {
  // The comparison is strict: at exactly -0.5 the gear still shows.
  return forwardSpeed < -kReverseSpeed ? std::string("R") : std::to_string(gear);
}

void Speedometer::OnFrame() {
  if (!quad || !quad->IsActiveAndEnabled()) quad = ActiveQuad(GetEngine());
  if (!quad) return;
  const auto* body = quad->Owner().GetComponent<engine::Rigidbody>();
  if (!body) return;
  const glm::vec3 velocity = body->Velocity();
  speedText->text = SpeedLabel(glm::length(velocity));
  // The dot product keeps only motion along the nose, so a sideways slide does not read as
  // reverse.
  gearText->text = GearLabel(quad->CurrentGear(), glm::dot(velocity, quad->GetTransform().Forward()));
}

}  // namespace game
