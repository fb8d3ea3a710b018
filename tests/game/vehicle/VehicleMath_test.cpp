// The vehicle kit's scalar helpers, against values worked out by hand.
#include "game/vehicle/VehicleMath.h"

#include <gtest/gtest.h>

namespace {

TEST(VehicleMathTest, ClampLerpAndMoveTowardsKeepTheirLimits) {
  EXPECT_EQ(game::Clamp(-3.0f, 5.0f, 90.0f), 5.0f);
  EXPECT_EQ(game::Clamp(40.0f, 5.0f, 90.0f), 40.0f);
  EXPECT_EQ(game::Clamp(120.0f, 5.0f, 90.0f), 90.0f);

  // k outside [0, 1] must not extrapolate: a late frame would overshoot the end of a zoom.
  EXPECT_EQ(game::Lerp(10.0f, 20.0f, -0.5f), 10.0f);
  EXPECT_EQ(game::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
  EXPECT_EQ(game::Lerp(10.0f, 20.0f, 1.5f), 20.0f);

  EXPECT_EQ(game::MoveTowards(0.0f, 0.3f, 0.5f), 0.3f);  // within the step: exactly the target
  EXPECT_EQ(game::MoveTowards(0.0f, 2.0f, 0.5f), 0.5f);
  EXPECT_EQ(game::MoveTowards(0.0f, -2.0f, 0.5f), -0.5f);
}

TEST(VehicleMathTest, DampAngleSmoothsAlongTheShorterArc) {
  const struct {
    const char* what;
    float current, target, velocity, smoothTime, dt;
    float result, velocityAfter;
  } kCases[] = {
      // x = ω·Δt = 2, e = 1 / 6.8; worked by hand from the smoothing's polynomial.
      {"one step from rest", 0.0f, 20.0f, 0.0f, 0.1f, 0.1f, 20.0f - 60.0f / 6.8f, 800.0f / 6.8f},
      // The goal is 370, not 10: through 0, never back through 180.
      {"350 towards 10", 350.0f, 10.0f, 0.0f, 0.1f, 0.1f, 370.0f - 60.0f / 6.8f, 800.0f / 6.8f},
      {"10 towards 350", 10.0f, 350.0f, 0.0f, 0.1f, 0.1f, -10.0f + 60.0f / 6.8f, -800.0f / 6.8f},
      // Whole turns apart is already there.
      {"two turns away", 30.0f, 750.0f, 0.0f, 0.1f, 0.1f, 30.0f, 0.0f},
      // A fast start would carry past the goal: it lands on it and stops.
      {"overshoot", 0.0f, 1.0f, 1000.0f, 0.1f, 0.1f, 1.0f, 0.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    float velocity = c.velocity;
    EXPECT_NEAR(game::DampAngle(c.current, c.target, velocity, c.smoothTime, c.dt), c.result, 1e-3f);
    EXPECT_NEAR(velocity, c.velocityAfter, 1e-2f);
  }
}

TEST(VehicleMathTest, DampAngleSettlesWithoutOvershootAndSurvivesAZeroSmoothTime) {
  float angle = 0.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 120; ++i) {
    angle = game::DampAngle(angle, 90.0f, velocity, 0.1f, 1.0f / 60.0f);
    ASSERT_LE(angle, 90.0f) << "frame " << i;  // critically damped: never past the goal
  }
  EXPECT_NEAR(angle, 90.0f, 1e-2f);

  velocity = 0.0f;
  EXPECT_NEAR(game::DampAngle(0.0f, 90.0f, velocity, 0.0f, 1.0f / 60.0f), 90.0f, 1e-2f);
}

}  // namespace
