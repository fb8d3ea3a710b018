// The vehicle kit's scalar helpers.
#include "game/vehicle/VehicleMath.h"

#include <algorithm>
#include <cmath>

namespace game {

float Clamp(float x, float lo, float hi) { return std::min(std::max(x, lo), hi); }

float Lerp(float a, float b, float k) { return a + (b - a) * Clamp(k, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float DampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  float delta = target - current;
  delta -= std::floor(delta / 360.0f) * 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  const float goal = current + delta;

  const float tau = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / tau;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float c = current - goal;
  const float m = (velocity + omega * c) * deltaTime;
  velocity = (velocity - omega * m) * e;
  float result = goal + (c + m) * e;

  // The spring never crosses the goal; landing beyond it means the step was too long for it.
  if ((goal - current > 0.0f) == (result > goal)) {
    result = goal;
    velocity = 0.0f;
  }
  return result;
}

}  // namespace game
