// The level's chase camera driven down a 34° descent, reversed into a rock and steered through a
// stand of trees on the test track: in every frame it stays clear of the ground and every prop.
#include "game/vehicle/ChaseClearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Names.h"
#include "game/profile/ProfileStore.h"
#include "game/scenes/TestTrack.h"
#include "game/vehicle/JSFollowCamera.h"
#include "support/ScratchFolder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// metres the camera must keep from every surface: past the near plane's corners (0.46 m off),
/// less Bullet's few centimetres of slack at an edge
constexpr float kLeastClearance = 0.42f;

/// A solid of the course, as the test measures distances to it without the physics world.
struct Solid {
  enum Kind { kBox, kBall, kTrunk } kind;
  glm::vec3 centre;      ///< metres, world
  glm::vec3 size{0.0f};  ///< metres, a box's full extents before its turn
  float radius = 0.0f;   ///< metres, a ball's or a trunk's
  float height = 0.0f;   ///< metres, a trunk's, end to end
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};

  /// Metres from P to the surface, below 0 inside.
  float Distance(glm::vec3 p) const {
    const glm::vec3 local = glm::inverse(turn) * (p - centre);
    switch (kind) {
      case kBox: {
        const glm::vec3 q = glm::abs(local) - size * 0.5f;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max({q.x, q.y, q.z}), 0.0f);
      }
      case kBall: return glm::length(local) - radius;
      case kTrunk: {
        const float half = height * 0.5f - radius;
        return glm::length(local - glm::vec3(0.0f, std::clamp(local.y, -half, half), 0.0f)) - radius;
      }
    }
    return std::numeric_limits<float>::max();
  }
};

constexpr float kSlope = 34.0f;       // degrees
constexpr float kHillHeight = 6.0f;   // metres, the plateau's top
constexpr float kHillEdgeZ = 20.0f;   // metres, where the descent towards +z begins
constexpr float kRampLength = 13.0f;  // metres along the slope, running on under the ground

/// The test track's ground where the course lies, a plateau with a 34° descent off its edge, a
/// rock and a stand of trees: none of them on the shipped track.
std::vector<Solid> Course() {
  const float a = glm::radians(kSlope);
  // Turned about x by +a, the box's top falls towards +z; its top edge meets the plateau's.
  const glm::quat tilt = glm::angleAxis(a, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 downSlope(0.0f, -std::sin(a), std::cos(a)), up(0.0f, std::cos(a), std::sin(a));
  const glm::vec3 rampCentre = glm::vec3(0.0f, kHillHeight, kHillEdgeZ) + downSlope * (kRampLength * 0.5f) - up * 0.5f;
  std::vector<Solid> solids = {
      {Solid::kBox, {0.0f, -0.5f, 100.0f}, {120.0f, 1.0f, 340.0f}},  // the track's own ground
      {Solid::kBox, {0.0f, kHillHeight * 0.5f, kHillEdgeZ - 15.0f}, {12.0f, kHillHeight, 30.0f}},
      {Solid::kBox, rampCentre, {12.0f, 1.0f, kRampLength}, 0.0f, 0.0f, tilt},
      {Solid::kBall, {25.0f, 1.0f, -14.0f}, {}, 2.5f},
  };
  // Trunks as the forest levels stand them, 0.3 m thick and 8 m tall, 5 m apart in staggered rows.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 5; ++col) {
      const float x = -40.0f + 5.0f * static_cast<float>(col) + (row % 2 ? 2.5f : 0.0f);
      solids.push_back({Solid::kTrunk, {x, 4.0f, 5.0f + 5.0f * static_cast<float>(row)}, {}, 0.3f, 8.0f});
    }
  return solids;
}

void BuildSolid(engine::Engine& engine, const Solid& s, int index) {
  auto& o = engine.CreateObject("CourseSolid" + std::to_string(index));
  o.GetTransform().SetPosition(s.centre);
  o.GetTransform().SetRotation(s.turn);
  switch (s.kind) {
    case Solid::kBox: o.AddComponent<engine::Collider>(engine::BoxShape{s.size}); break;
    case Solid::kBall: o.AddComponent<engine::Collider>(engine::SphereShape{s.radius}); break;
    case Solid::kTrunk: o.AddComponent<engine::Collider>(engine::CapsuleShape{s.radius, s.height}); break;
  }
}

/// Quad 0 on the test track with the course beside it, its chase camera settled behind it.
class ChaseCourse {
 public:
  ChaseCourse(glm::vec3 at, float heading) {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), {}});
    EXPECT_FALSE(failed) << *failed;
    engine.GetScenes().Register("ChaseCourse", [this](engine::Engine& e) {
      game::BuildTestTrack(e);
      // The track's ground is built already: the rest are the course's own.
      for (std::size_t i = 1; i < solids.size(); ++i) BuildSolid(e, solids[i], static_cast<int>(i));
    });
    ProfileStore(engine.GetStore()).SetInt(ProfileKeys::player, 0);
    EXPECT_TRUE(engine.StartScene("ChaseCourse"));
    quad = engine.FindByPath("Quad0");
    camera = engine.FindByPath("FollowCamera");
    engine.Tick(kFrame);
    engine.RunBetweenFrames([&] {
      const glm::quat turn = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
      quad->GetTransform().SetPosition(at);
      quad->GetTransform().SetRotation(turn);
      camera->GetTransform().SetPosition(at + turn * glm::vec3(0.0f, 2.5f, -6.5f));
      auto* body = quad->GetComponent<engine::Rigidbody>();
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    });
    for (int i = 0; i < 90; ++i) engine.Tick(kFrame);
  }

  /// Runs SECONDS with the keys STEER picks for each frame's time, and gives the camera's least
  /// clearance (metres) from the course over those frames.
  float Drive(double seconds, const std::function<void(engine::Input&, double)>& steer) {
    float worst = std::numeric_limits<float>::max();
    for (double t = 0.0; t < seconds; t += kFrame) {
      steer(engine.GetInput(), t);
      engine.Tick(kFrame);
      const glm::vec3 p = camera->GetTransform().Position();
      for (const Solid& s : solids) worst = std::min(worst, s.Distance(p));
    }
    return worst;
  }

  glm::vec3 QuadPosition() const { return quad->GetTransform().Position(); }

  const std::vector<Solid> solids = Course();
  test_support::ScratchFolder folder;
  engine::Engine engine;
  engine::GameObject* quad = nullptr;
  engine::GameObject* camera = nullptr;
};

TEST(ChaseClearance, TheChaseCameraStaysClearOfTheGroundAndEveryPropOnEachDrive) {
  struct Case {
    const char* name;
    glm::vec3 start;  // metres
    float heading;    // degrees about world up, 0 faces +z
    double seconds;
    std::function<void(engine::Input&, double)> keys;
    std::function<bool(glm::vec3)> reached;  // where the quad must have got to
  };
  const Case cases[] = {
      {"down the 34 degree descent",
       {0.0f, kHillHeight, kHillEdgeZ - 10.0f},
       0.0f,
       6.0,
       [](engine::Input& in, double) { in.SetKey("W", true); },
       [](glm::vec3 q) { return q.y < 0.5f && q.z > kHillEdgeZ + 8.0f; }},
      {"reversing into the rock",
       {25.0f, 0.0f, -4.0f},
       0.0f,
       6.0,
       [](engine::Input& in, double) { in.SetKey("S", true); },
       [](glm::vec3 q) { return q.z < -8.0f; }},
      {"weaving through the trees",
       {-27.5f, 0.0f, -4.0f},
       0.0f,
       10.0,
       [](engine::Input& in, double t) {
         in.SetKey("W", true);
         const bool left = std::fmod(t, 4.0) < 2.0;
         in.SetKey("A", left);
         in.SetKey("D", !left);
       },
       [](glm::vec3 q) { return q.z > 40.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChaseCourse course(c.start, c.heading);
    const float worst = course.Drive(c.seconds, c.keys);
    const glm::vec3 q = course.QuadPosition();
    EXPECT_TRUE(c.reached(q)) << "the quad ended at " << q.x << ", " << q.y << ", " << q.z;
    EXPECT_GE(worst, kLeastClearance);
  }
}

TEST(ChaseClearance, AWallInTheWayDrawsTheCameraInAtOnceAndItEasesBackOutWithoutASwing) {
  test_support::ScratchFolder folder;
  engine::Engine engine;
  const auto failed = engine::InstallDesktopServices(engine, {folder.path(), {}});
  ASSERT_FALSE(failed) << *failed;
  engine::GameObject* target = nullptr;
  engine::GameObject* wall = nullptr;
  engine::GameObject* camera = nullptr;
  game::JSFollowCamera* follow = nullptr;
  // The camera wants to be 6.5 m behind and 2.5 m over a still target; a wall 3 m behind it
  // stands across the way from the pivot.
  engine.GetScenes().Register("Wall", [&](engine::Engine& e) {
    target = &e.CreateObject("Truck");
    wall = &e.CreateObject("Wall");
    wall->GetTransform().SetPosition({0.0f, 2.0f, -3.0f});
    wall->AddComponent<engine::Collider>(engine::BoxShape{{6.0f, 4.0f, 0.2f}});
    camera = &e.CreateObject("FollowCamera");
    camera->GetTransform().SetPosition({0.0f, 2.5f, -6.5f});
    follow = &camera->AddComponent<game::JSFollowCamera>();
    game::UseChaseSettings(*follow);
    follow->Truck.push_back(target);
  });
  ASSERT_TRUE(engine.StartScene("Wall"));
  const glm::vec3 wanted(0.0f, 2.5f, -6.5f);
  auto z = [&] { return camera->GetTransform().Position().z; };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
  };

  frames(30);
  // The wall's near face is at z = -2.9: the camera keeps its clearance in front of it.
  EXPECT_GT(z(), -2.9f + kLeastClearance);
  EXPECT_LT(z(), -2.0f) << "drawn in no further than the wall needs";
  // The spring rests at its own place: one that pulled at the held camera would be flying out.
  const auto velocity = std::get<glm::vec3>(engine::TypeOf<game::JSFollowCamera>().FindField("velocity")->get(*follow));
  EXPECT_LT(glm::length(velocity), 0.01f);

  engine.RunBetweenFrames([&] { wall->SetActive(false); });
  const float gap = z() - wanted.z;
  float last = z(), farthest = z();
  for (int i = 0; i < 120; ++i) {
    frames(1);
    EXPECT_LE(last - z(), 0.15f * gap) << "frame " << i << ": it eases out, it does not jump";
    farthest = std::min(farthest, z());
    last = z();
  }
  EXPECT_NEAR(z(), wanted.z, 0.01f) << "back at the spring's place within 2 s";
  // A spring that had kept pulling while the camera was held in would throw it past its place.
  EXPECT_GT(farthest, wanted.z - 0.01f);
}

}  // namespace
