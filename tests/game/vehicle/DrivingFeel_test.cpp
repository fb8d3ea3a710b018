// The garage quads driven with keys on the test track: the orderings and bounds of their feel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/DesktopServices.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/Names.h"
#include "game/profile/ProfileStore.h"
#include "game/scenes/TestTrack.h"
#include "game/vehicle/ChaseLookAhead.h"
#include "game/vehicle/JsVehicleController.h"
#include "support/ScratchFolder.h"

namespace {

// Drives the garage quads by key presses on the test track and checks the resulting speeds, tilts,
// sounds and camera positions against bounds, and in places one quad or run against another. A run
// builds its own Drive, which starts a separate engine and scene, sets the quad down and lets it
// settle before a key is pressed. Tests then hold keys through the engine's input and advance time
// with Seconds for a fixed span or Until for a condition. Both step whole frames, and a key stays
// down until it is released, so the order of key changes and ticks decides what is measured.
// Speeds are metres per second inside and are multiplied by kKmh for comparison.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kKmh = 3.6f;
constexpr int kQuads = 5;

/// One quad placed on a fresh test track, at rest after 1.5 s.
class Drive {
 public:
  // The player number must be stored before the scene starts, since the scene picks the active
  // quad from it. One tick then runs before the quad is moved, and the move happens between frames
  // with both velocities cleared, so nothing from the start position carries over. The closing 1.5
  // s runs with no key down, so a quad placed slightly above a surface drops onto it here.
  Drive(int player, glm::vec3 at, float heading) {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), {}});
    EXPECT_FALSE(failed) << *failed;
    engine.GetScenes().Register(std::string(game::kTestTrackScene), game::BuildTestTrack);
    ProfileStore(engine.GetStore()).SetInt(ProfileKeys::player, player);
    EXPECT_TRUE(engine.StartScene(std::string(game::kTestTrackScene)));
    quad = engine.FindByPath("Quad" + std::to_string(player));
    body = quad->GetComponent<engine::Rigidbody>();
    engine.Tick(kFrame);
    engine.RunBetweenFrames([&] {
      quad->GetTransform().SetPosition(at);
      quad->GetTransform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    });
    Seconds(1.5);
  }
  // Rounds to the nearest whole frame: 1.5 s gives 90 ticks, and a single kFrame gives exactly
  // one, which the per-frame loops below rely on. A span under half a frame runs nothing.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) engine.Tick(kFrame);
  }
  /// Seconds until DONE holds, or LIMIT when it never does.
  double Until(double limit, const std::function<bool()>& done) {
    // DONE is asked after a tick, never before the first one, so a condition that already holds
    // still costs a frame. It runs once per tick, which lets callers also steer or record extremes
    // inside it.
    for (double t = kFrame; t < limit; t += kFrame) {
      engine.Tick(kFrame);
      if (done()) return t;
    }
    // A timeout is not reported as a failure here. Callers notice it only by comparing the result
    // with a bound below the limit, or strictly with the limit itself.
    return limit;
  }
  // Length of the whole velocity, so it includes vertical and sideways motion and is positive in
  // reverse too.
  float Speed() const { return glm::length(body->Velocity()); }
  /// Sets the quad down on a slab of DEGREES on the open ground, facing HEADING (90 uphill).
  void OnSlab(float degrees, float heading) {
    // Moves the quad without ticking, so callers must run some time before they take a resting
    // position. Keys already held stay held.
    engine.RunBetweenFrames([&] {
      const game::SlabStand stand = game::BuildTestSlab(engine, degrees, -30.0f, 150.0f, heading);
      quad->GetTransform().SetPosition(stand.at);
      quad->GetTransform().SetRotation(stand.rotation);
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    });
  }

  // Declared before the engine so that it is destroyed after it: the engine's services were given
  // this folder's path. The two pointers below refer to objects inside the engine and are valid
  // only as long as it lives.
  test_support::ScratchFolder folder;
  engine::Engine engine;
  engine::GameObject* quad = nullptr;
  engine::Rigidbody* body = nullptr;
};

// The speed bands of neighbouring quads share an end, so two quads at 60 km/h could both pass
// their bands. The strict comparisons with the previous quad are what enforce the ordering, and
// they need the quads to run in ascending order.
TEST(DrivingFeel, EachQuadLaunchesFasterAndRunsFasterThanTheOneBeforeWithinItsBand) {
  const std::array<float, kQuads> launchLimit = {8, 7, 6, 5, 4};                                   // s, 0–50 km/h
  const std::array<float, kQuads> topLow = {50, 60, 70, 80, 90}, topHigh = {60, 70, 80, 90, 105};  // km/h
  std::array<double, kQuads> launch{};
  std::array<float, kQuads> top{};
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    Drive d(q, {0.0f, 0.0f, -60.0f}, 0.0f);
    d.engine.GetInput().SetKey("W", true);
    // 50 km/h is about 13.9 m/s. If it is never reached, the result is 20, which is over every
    // launch limit and so fails below.
    launch[q] = d.Until(20.0, [&] { return d.Speed() * kKmh >= 50.0f; });
    // The throttle is still down, so top speed means the speed 8 s after passing 50 km/h.
    d.Seconds(8.0);
    top[q] = d.Speed() * kKmh;
    EXPECT_LE(launch[q], launchLimit[q]);
    EXPECT_GE(top[q], topLow[q]);
    EXPECT_LE(top[q], topHigh[q]);
    // Off the throttle at its top speed it rolls on: air drag and engine braking take at most
    // 1.5 m/s in a second.
    d.engine.GetInput().SetKey("W", false);
    const float before = d.Speed();
    d.Seconds(1.0);
    EXPECT_LT(before - d.Speed(), 1.5f);
    // The first quad has no predecessor to compare with. This ends the pass, so a check meant for
    // every quad belongs above it.
    if (q == 0) continue;
    EXPECT_LT(launch[q], launch[q - 1]);
    EXPECT_GT(top[q], top[q - 1]);
  }
}

TEST(DrivingFeel, OffTheThrottleEveryQuadSlowsAsEngineBrakingDoesAndAtRestStaysPut) {
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    {
      Drive d(q, {0.0f, 0.0f, -60.0f}, 0.0f);
      d.engine.GetInput().SetKey("W", true);
      d.Until(20.0, [&] { return d.Speed() * kKmh >= 50.0f; });
      d.engine.GetInput().SetKey("W", false);
      // Taken after the release but before another tick, so the loss covers the full first second
      // of coasting.
      const float from = d.Speed();
      d.Seconds(1.0);
      EXPECT_GE(from - d.Speed(), 0.7f) << "m/s lost in the first second off the throttle";
      EXPECT_LE(from - d.Speed(), 1.0f);
    }
    // No key at all, on the flat and on the 2° of a gentle meadow, facing down it.
    for (float slope : {0.0f, 2.0f}) {
      SCOPED_TRACE(std::to_string(slope) + "°");
      Drive d(q, {0.0f, 0.0f, -60.0f}, 0.0f);
      if (slope > 0) d.OnSlab(slope, -90.0f);
      // Lets the quad settle on the slab before the reference position is taken, so that settling
      // does not count as creep.
      d.Seconds(1.5);
      const glm::vec3 start = d.quad->GetTransform().Position();
      d.Seconds(6.0);
      EXPECT_LT(d.Speed() * kKmh, 0.1f);
      // Tighter than the speed check: a steady 0.09 km/h would pass that one, yet covers 0.15 m in
      // 6 s and fails here.
      EXPECT_LT(glm::distance(start, d.quad->GetTransform().Position()), 0.1f);
    }
  }
}

TEST(DrivingFeel, TheBrakeHoldsEveryQuadOnAThirtyDegreeSlopeFacingUpOrDown) {
  for (int q = 0; q < kQuads; ++q) {
    for (float heading : {90.0f, -90.0f}) {
      SCOPED_TRACE("quad " + std::to_string(q) + (heading > 0 ? " uphill" : " downhill"));
      Drive d(q, {0.0f, 0.0f, -60.0f}, 0.0f);
      // Pressed before the quad is set on the slab, so it never stands on the slope with the brake
      // off.
      d.engine.GetInput().SetKey("Space", true);
      d.OnSlab(30.0f, heading);
      d.Seconds(1.5);
      const glm::vec3 start = d.quad->GetTransform().Position();
      d.Seconds(5.0);
      // Standing square on the slope gives an up.y of cos 30°, about 0.87. The bound is about
      // 0.82, which leaves 5° for the body's lean.
      EXPECT_GT(d.quad->GetTransform().Up().y, std::cos(glm::radians(35.0f))) << "on its wheels";
      EXPECT_LT(glm::distance(start, d.quad->GetTransform().Position()), 0.01f) << "metres crept down the slope";
    }
  }
}

TEST(DrivingFeel, TheEngineSoundsWithoutAGapFromItsStartAndItsNoteStepsDownAtEveryShift) {
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    Drive d(q, {0.0f, 0.0f, -60.0f}, 0.0f);
    auto sound = [&](const char* name) { return d.quad->FindChild(name)->GetComponent<engine::AudioSource>(); };
    engine::AudioSource* start = sound("engineStartAudioSource");
    engine::AudioSource* loop = sound("engineAudioSource");
    engine::AudioSource* note = sound("engineNoteAudioSource");
    auto* vehicle = d.quad->GetComponent<game::JsVehicleController>();
    // Reads the gear by field name through the type registry, so renaming currentGear breaks this
    // at run time, not at compile time.
    auto gear = [&] {
      return std::get<int>(engine::TypeOf<game::JsVehicleController>().FindField("currentGear")->get(*vehicle));
    };
    d.engine.GetInput().SetKey("W", true);
    d.Until(2.0, [&] { return start->IsPlaying(); });
    // The silence count below is only meaningful once the engine has started, so the test stops
    // here if the start sound never plays.
    ASSERT_TRUE(start->IsPlaying());
    int silent = 0, shifts = 0;
    float highest = 0.0f;
    for (double t = 0.0; t < 10.0; t += kFrame) {
      const int before = gear();
      d.Seconds(kFrame);
      // The start sound and the loop may overlap or hand over to one another; a frame counts as
      // silent only when neither plays.
      silent += start->IsPlaying() || loop->IsPlaying() ? 0 : 1;
      if (gear() > before) {
        // Within a fifth of a second the note has fallen from where it stood.
        const float at = highest;
        // These 12 frames are extra: they do not advance t and are not checked for silence.
        d.Seconds(0.2);
        EXPECT_LT(note->Pitch(), at - 0.15f) << "the shift into gear " << gear() << " is heard";
        ++shifts;
      }
      // Set after the shift check, so that during a shift the old pitch is still available for
      // comparison.
      highest = note->Pitch();
    }
    EXPECT_EQ(silent, 0) << "frames without an engine sound after the start";
    EXPECT_TRUE(note->IsPlaying());
    // Without shifts the pitch check above would never run and the test would pass without having
    // tested it.
    EXPECT_GE(shifts, 2);
  }
}

TEST(DrivingFeel, EveryQuadReversesSlowlyStartsOnTheHillAndMovesOffOnIce) {
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    {
      // Faces -z, so reversing heads towards +z. At the 20 km/h limit, 10 s cover about 56 m and
      // end near z = 256, short of the ground's end at 270.
      Drive d(q, {0.0f, 0.0f, 200.0f}, 180.0f);
      d.engine.GetInput().SetKey("S", true);
      d.Seconds(10.0);
      EXPECT_LE(d.Speed() * kKmh, 20.0f);
      // Speed has no sign, so the lower bound is what shows that the quad moved at all.
      EXPECT_GT(d.Speed() * kKmh, 10.0f);
    }
    {
      // Held on the brake facing up the 12° slope, then off the brake and on the throttle.
      const float x = 74.0f;
      // The height follows the slope from its foot at x = 70: 4 m in, it is 4 × tan 12°, about
      // 0.85 m, plus 0.1 m so the quad starts above the surface. Heading 90 faces +x, uphill.
      Drive d(q, {x, (x - 70.0f) * std::tan(glm::radians(12.0f)) + 0.1f, 20.0f}, 90.0f);
      d.engine.GetInput().SetKey("Space", true);
      d.Seconds(1.5);
      const glm::vec3 start = d.quad->GetTransform().Position();
      d.engine.GetInput().SetKey("Space", false);
      d.engine.GetInput().SetKey("W", true);
      EXPECT_LE(d.Until(10.0, [&] { return d.quad->GetTransform().Position().x - start.x >= 5.0f; }), 4.0);
    }
    {
      Drive d(q, {85.0f, 0.05f, 62.0f}, 0.0f);
      d.engine.GetInput().SetKey("W", true);
      EXPECT_LE(d.Until(10.0, [&] { return d.Speed() * kKmh >= 20.0f; }), 8.0);
      // Ties the speed to the patch: a quad that gained it only after leaving the ice would
      // otherwise pass.
      EXPECT_LT(d.quad->GetTransform().Position().z, 100.0f) << "still on the ice";
    }
  }
}

TEST(DrivingFeel, AFullLockTurnLeansEveryQuadFourToEightDegreesWithoutTippingIt) {
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    Drive d(q, {0.0f, 0.0f, -60.0f}, 0.0f);
    engine::Input& input = d.engine.GetInput();
    input.SetKey("W", true);
    d.Until(20.0, [&] { return d.Speed() * kKmh >= 30.0f; });
    input.SetKey("D", true);
    float roll = 0.0f, lowestUp = 1.0f;
    int n = 0;
    for (double t = 0.0; t < 4.0; t += kFrame) {
      // Holds the speed near 30 km/h by pressing the throttle only while below it, so the lean is
      // measured at a comparable speed for every quad.
      input.SetKey("W", d.Speed() * kKmh < 30.0f);
      d.Seconds(kFrame);
      lowestUp = std::min(lowestUp, d.quad->GetTransform().Up().y);
      // The first 2 s, while the quad swings into the turn, are left out of the average. The
      // lowest up value above still covers all 4 s.
      if (t < 2.0) continue;
      // The height of the unit right axis is the sine of the roll: 0.139 means 8°. The absolute
      // value drops the side it leans to.
      roll += std::fabs(glm::degrees(std::asin(d.quad->GetTransform().Right().y)));
      ++n;
    }
    roll /= static_cast<float>(n);
    EXPECT_GE(roll, 4.0f);
    EXPECT_LE(roll, 8.0f);
    EXPECT_GT(lowestUp, std::cos(glm::radians(15.0f))) << "it leans, it does not tip";
  }
}

TEST(DrivingFeel, AtItsTopSpeedEveryQuadLeansFurtherInAFullLockTurnOrLiftsAWheelWithoutTipping) {
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    // degrees of the most roll, whether a wheel left the ground, and the lowest the quad's up
    // came, over 4 s of full right lock from SPEED (km/h, or its top speed when 0)
    struct Turn {
      float roll = 0.0f, lowestUp = 1.0f;
      bool lifted = false;
    };
    // Builds a new Drive per call, so the slow and the fast turn start from the same state and
    // cannot affect each other.
    auto turn = [q](float speed) {
      // The turn from top speed sweeps some 80 m on and 50 m to the right: it starts at most
      // 150 m up the ground, on its left side.
      Drive d(q, {-40.0f, 0.0f, -50.0f}, 0.0f);
      engine::Input& input = d.engine.GetInput();
      input.SetKey("W", true);
      if (speed > 0)
        d.Until(20.0, [&] { return d.Speed() * kKmh >= speed; });
      else
        for (float last = -1.0f; d.Speed() > last + 0.05f;) {
          // The loop goes on while a second of throttle adds more than 0.05 m/s, and takes the
          // speed after that as the top. Starting last at -1 lets the first pass run from
          // standstill.
          last = d.Speed();
          for (int i = 0; i < 60; ++i) {
            d.Seconds(kFrame);
            if (d.quad->GetTransform().Position().z > 150.0f)
              d.engine.RunBetweenFrames([&] {
                // Only the position changes, so speed and heading carry on: a quad at z = 150.3
                // continues from -49.7. This gives an endless straight and leaves room ahead for
                // the turn.
                d.quad->GetTransform().SetPosition(d.quad->GetTransform().Position() - glm::vec3(0.0f, 0.0f, 200.0f));
              });
          }
        }
      input.SetKey("D", true);
      Turn t;
      for (double s = 0.0; s < 4.0; s += kFrame) {
        // In the top speed run the throttle simply stays down from before.
        if (speed > 0) input.SetKey("W", d.Speed() * kKmh < speed);
        d.Seconds(kFrame);
        const engine::Transform& quad = d.quad->GetTransform();
        // Keeps the peak, not an average, since a brief lean or a wheel lifted for a single frame
        // is what this test looks for.
        t.roll = std::max(t.roll, std::fabs(glm::degrees(std::asin(quad.Right().y))));
        t.lowestUp = std::min(t.lowestUp, quad.Up().y);
        for (const char* w : {"frontLeftWheel", "frontRightWheel", "rearLeftWheel", "rearRightWheel"})
          t.lifted = t.lifted || !d.quad->FindChild(w)->GetComponent<engine::WheelCollider>()->IsGrounded();
      }
      // Within about 26° of upright at the end, whatever happened during the turn.
      EXPECT_GT(d.quad->GetTransform().Up().y, 0.9f) << "back on its wheels";
      return t;
    };
    const Turn slow = turn(30.0f), fast = turn(0.0f);
    EXPECT_FALSE(slow.lifted);
    EXPECT_TRUE(fast.lifted || fast.roll > slow.roll) << fast.roll << "° against " << slow.roll << "° at 30 km/h";
    EXPECT_GT(fast.lowestUp, std::cos(glm::radians(45.0f))) << "it leans, it does not tip";
    // The dearest, grippiest and twitchiest quad is the one that lifts a wheel.
    if (q == kQuads - 1) {
      EXPECT_TRUE(fast.lifted);
    }
  }
}

TEST(DrivingFeel, AOneSidedRampTipsTheDearestQuadAtSpeedButNotTheCheapestAtAWalk) {
  // The ramp under the left wheels alone, taken at full throttle from 30 m, and at 8 km/h.
  const struct {
    int quad;
    float speed;  ///< km/h held to the ramp, or 0 for full throttle
    bool tips;
  } cases[] = {{kQuads - 1, 0.0f, true}, {0, 8.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("quad " + std::to_string(c.quad));
    Drive d(c.quad, {105.0f, 0.0f, 110.0f}, 0.0f);
    engine::Input& input = d.engine.GetInput();
    float lowestUp = 1.0f;
    // The condition also steers and records. It runs after the tick, so a key it sets acts from
    // the next frame. At 8 km/h the 34 m take about 15 s, well inside the limit.
    d.Until(30.0, [&] {
      input.SetKey("W", c.speed == 0 || d.Speed() * kKmh < c.speed);
      lowestUp = std::min(lowestUp, d.quad->GetTransform().Up().y);
      return d.quad->GetTransform().Position().z > 144.0f;
    });
    input.SetKey("W", false);
    // A roll started by the ramp may finish only after it, so the lowest tilt is tracked for 4 s
    // more.
    for (double t = 0.0; t < 4.0; t += kFrame) {
      d.Seconds(kFrame);
      lowestUp = std::min(lowestUp, d.quad->GetTransform().Up().y);
    }
    if (c.tips) {
      EXPECT_LT(lowestUp, 0.5f) << "rolled past 60°";
    } else {
      EXPECT_GT(lowestUp, std::cos(glm::radians(40.0f)));
    }
  }
}

TEST(DrivingFeel, EveryQuadLandsAStraightRampJumpUprightWithItsCargoAboard) {
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    // 30 m of run-up to the foot of the 15° ramp, full throttle to the lip.
    Drive d(q, {120.0f, 0.0f, 107.6f}, 0.0f);
    engine::Input& input = d.engine.GetInput();
    input.SetKey("W", true);
    d.Until(20.0, [&] { return d.quad->GetTransform().Position().z > 142.3f; });
    // Released at the lip, so the flight and landing happen without throttle or brake. The brake
    // comes on only 2.5 s later.
    input.SetKey("W", false);
    d.Seconds(2.5);
    input.SetKey("Space", true);
    d.Until(10.0, [&] { return d.Speed() < 0.2f; });
    d.Seconds(1.0);
    EXPECT_GT(d.quad->GetTransform().Position().z, 150.0f) << "it flew";
    EXPECT_GT(d.quad->GetTransform().Up().y, 0.95f);
    // Measured in the quad's own frame, so the result does not depend on where it landed or which
    // way it faces.
    const glm::vec3 cargo = d.quad->GetTransform().InverseTransformPoint(
        d.engine.FindByPath(d.quad->Name() + "/Cargo")->GetTransform().Position());
    EXPECT_LT(std::fabs(cargo.x), 0.3f);
    EXPECT_GT(cargo.y, 0.9f) << "on the rack, not beside it";
    // The cargo's place is 0.6 m behind the quad's origin, so its local z must lie between -0.8
    // and -0.4.
    EXPECT_LT(std::fabs(cargo.z + 0.6f), 0.2f);
  }
}

TEST(DrivingFeel, EveryQuadCrossesTheSteepSideSlopeAtThirtyLeaningDownhillButUpright) {
  for (int q = 0; q < kQuads; ++q) {
    SCOPED_TRACE("quad " + std::to_string(q));
    // Along z on the 25° slope, which rises towards +x.
    const float x = 152.0f;
    // At x = 152 the surface is 7 × tan 25°, about 3.26 m up, and 0.2 m is added so the quad drops
    // onto it. Heading 0 runs along z, across the slope.
    Drive d(q, {x, (x - 145.0f) * std::tan(glm::radians(25.0f)) + 0.2f, 45.0f}, 0.0f);
    d.engine.GetInput().SetKey("W", true);
    float most = 0.0f, least = 90.0f;
    const double taken = d.Until(8.0, [&] {
      // Rounding can leave a unit vector's component just above 1, for which acos gives no number;
      // the clamp prevents that.
      const float tilt = glm::degrees(std::acos(std::clamp(d.quad->GetTransform().Up().y, -1.0f, 1.0f)));
      most = std::max(most, tilt);
      least = std::min(least, tilt);
      return d.Speed() * kKmh > 30.0f;
    });
    EXPECT_LT(taken, 8.0) << "reaches 30 km/h across the slope";
    // The slope's own 25° and the body's lean on its downhill springs, never more.
    EXPECT_GT(least, 24.0f);
    EXPECT_LT(most, 32.0f);
    // The tilt alone does not tell its direction. On the bare slope this component is sin 25°,
    // about 0.42, and leaning downhill raises it.
    EXPECT_GT(d.quad->GetTransform().Right().y, 0.4f) << "its right side, the uphill one, high";
  }
}

TEST(DrivingFeel, TheChaseCameraStaysBehindInItsBandThroughAJumpAStopAndAUTurn) {
  for (int q : {0, 4}) {
    SCOPED_TRACE("quad " + std::to_string(q));
    Drive d(q, {120.0f, 0.0f, 100.0f}, 0.0f);
    engine::Input& input = d.engine.GetInput();
    const engine::Transform& camera = d.engine.FindByPath("FollowCamera")->GetTransform();
    // The start values lie far outside the expected ranges, so the first sampled frame replaces
    // them.
    float nearest = 100.0f, farthest = 0.0f, mostAhead = -100.0f, lowest = 100.0f, highest = -100.0f;
    // The extremes are shared by all calls, so the bounds at the end cover the jump, the stop and
    // the turn together.
    auto drive = [&](double seconds) {
      for (double t = 0.0; t < seconds; t += kFrame) {
        d.Seconds(kFrame);
        const engine::Transform& quad = d.quad->GetTransform();
        const glm::vec3 offset = camera.Position() - quad.Position();
        nearest = std::min(nearest, glm::length(offset));
        farthest = std::max(farthest, glm::length(offset));
        // Projected on the quad's heading: negative is behind it, zero is level with it.
        mostAhead = std::max(mostAhead, glm::dot(offset, quad.Forward()));
        lowest = std::min(lowest, offset.y);
        highest = std::max(highest, offset.y);
      }
    };
    // Over the ramp at 37 m and down the far side ...
    input.SetKey("W", true);
    drive(6.0);
    // ... to a stop ...
    input.SetKey("W", false);
    input.SetKey("Space", true);
    drive(5.0);
    EXPECT_LT(d.Speed(), 0.2f);
    input.SetKey("Space", false);
    // ... and round at full lock, back the way it came.
    input.SetKey("W", true);
    input.SetKey("D", true);
    // Turns in steps of 0.1 s, for 10 s at most, until the quad points within about 18° of -z. The
    // check after the loop catches a turn that ran out of time.
    for (int i = 0; i < 100 && d.quad->GetTransform().Forward().z > -0.95f; ++i) drive(0.1);
    input.SetKey("D", false);
    drive(2.0);
    EXPECT_LT(d.quad->GetTransform().Forward().z, 0.0f) << "turned round";
    EXPECT_GE(nearest, 6.0f);
    EXPECT_LE(farthest, 10.0f);
    EXPECT_LT(mostAhead, 0.0f) << "never level with the quad, let alone in front";
    EXPECT_GE(lowest, 2.0f);
    EXPECT_LE(highest, 4.0f);
  }
}

TEST(DrivingFeel, TheChaseCameraLooksIntoAFullLockTurnAndStraightOnAStraight) {
  // degrees the view, seen from above, points to the right of the quad's heading
  auto viewTurn = [](const Drive& d) {
    const engine::Transform& quad = d.quad->GetTransform();
    const glm::vec3 view = d.engine.FindByPath("FollowCamera")->GetTransform().Forward();
    // Positive to the right: a view with parts 0.5 along the quad's right and 0.87 along its
    // forward axis gives about 30°.
    return glm::degrees(std::atan2(glm::dot(view, quad.Right()), glm::dot(view, quad.Forward())));
  };
  for (int q : {0, 4}) {
    SCOPED_TRACE("quad " + std::to_string(q));
    float straight = 0.0f, turned[2] = {0.0f, 0.0f};
    for (bool lookAhead : {false, true}) {
      Drive d(q, {0.0f, 0.0f, -60.0f}, 0.0f);
      auto* point = d.quad->FindChild(game::kLookAheadName)->GetComponent<game::ChaseLookAhead>();
      // A zero limit makes this run the baseline. It must be set before the turn begins.
      if (!lookAhead) point->maxAngle = 0.0f;
      engine::Input& input = d.engine.GetInput();
      input.SetKey("W", true);
      d.Until(20.0, [&] { return d.Speed() * kKmh >= 30.0f; });
      // Taken before the steering key goes down, and only in the run with the look-ahead active.
      if (lookAhead) straight = viewTurn(d);
      input.SetKey("D", true);
      for (double t = 0.0; t < 3.0; t += kFrame) {
        input.SetKey("W", d.Speed() * kKmh < 30.0f);
        d.Seconds(kFrame);
      }
      // The flag serves as the index: 0 holds the baseline, 1 the run with the look-ahead.
      turned[lookAhead] = viewTurn(d);
    }
    EXPECT_LT(std::fabs(straight), 1.0f);
    // Comparing the two runs removes the angle the view has in a turn anyway: with a baseline of
    // -5° the look-ahead run must exceed 3°.
    EXPECT_GT(turned[1], turned[0] + 8.0f) << "the look-ahead turns the view into the turn";
    EXPECT_LT(turned[1], 40.0f) << "the quad stays in view";
  }
}

}  // namespace
