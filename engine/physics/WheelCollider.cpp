// The wheel's friction curve, and what it reports from its last step.
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Turns slip, speed and load into multipliers for a wheel, and reports its pose and ground contact
// from stored state. The friction curve is flat to extremumSlip, linear to asymptoteSlip, then
// flat: with slips 0.4 and 0.8 and values 1 and 0.5, slip 0.6 gives 0.75 before stiffness. A top
// speed, traction slip or nominal load not above zero yields 1, no reduction.
float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float value = asymptoteValue;
  if (s <= extremumSlip)
    value = extremumValue;
  else if (s < asymptoteSlip)
    value = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return std::max(0.0f, value * stiffness);
}

float WheelCollider::GovernorShare(const WheelSettings& settings, float surfaceSpeed, bool forward) {
  // The fade starts this far below the top speed, as a share of it.
  constexpr float kFadeBand = 0.1f;
  const float top = forward ? settings.topSpeed : settings.reverseTopSpeed;
  if (!(top > 0)) return 1.0f;
  const float speed = forward ? surfaceSpeed : -surfaceSpeed;
  // With a top speed of 20 the fade spans 18 to 20: speed 19 gives 0.5, and rolling against the
  // drive direction gives 1.
  return std::clamp((top - speed) / (kFadeBand * top), 0.0f, 1.0f);
}

float WheelCollider::TractionShare(const WheelSettings& settings, float slip) {
  const float limit = settings.tractionSlip;
  if (!(limit > 0)) return 1.0f;
  return std::clamp(1.0f - (slip - limit) / limit, 0.0f, 1.0f);
}

float WheelCollider::LoadShare(const WheelSettings& settings, float load, float nominal) {
  const float k = settings.loadSensitivity > 0 ? std::min(settings.loadSensitivity, 1.0f) : 0.0f;
  if (!(nominal > 0)) return 1.0f;
  const float ratio = std::max(load, 0.0f) / nominal;
  // The floor is the share at which load times share peaks, so added load never lowers that
  // product: k 0.2 peaks at ratio 3 with share 0.6.
  return std::max(1.0f - k * (ratio - 1.0f), 0.5f * (1.0f + k));
}

WheelCollider::WheelCollider(WheelSettings settings) : settings_(settings), extension_(settings.suspensionDistance) {}

float WheelCollider::Rpm() const { return angularVelocity_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = GetTransform();
  position = t.Position() - t.Up() * extension_;
  // The rightmost turn acts first: the wheel spins about its own x axis, then steers, then follows
  // the object.
  rotation = t.Rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
             glm::angleAxis(spinAngle_, glm::vec3(1, 0, 0));
}

}  // namespace engine
