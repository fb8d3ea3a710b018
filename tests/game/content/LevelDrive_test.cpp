// The slowest quad, steered at the nearest remaining checkpoint like the autopilot, wins every level in time with its
// cargo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/LevelData.h"
#include "game/content/QuadBuilder.h"
#include "game/content/World.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"

namespace {

// Counted in fixed physics steps, so the speed of the machine running the test does not matter.
constexpr double kTimeLimit = 200.0;  /// seconds of game time to collect every checkpoint

/// The levels the game plays on snow; the rest are on the mountain.
bool OnSnow(int level) {
  // The list decides which environment, and so which set of obstacles, the drive meets; level 5,
  // for example, is not in it and is driven on the mountain.
  for (int snow : {2, 3, 6, 9, 10, 12, 14, 17, 18})
    if (level == snow) return true;
  return false;
}

/// Counts the cargo leaving the volume it rides in.
class CargoWatch : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CargoWatch";
  static void Describe(engine::TypeBuilder<CargoWatch>&) {}
  int left = 0;

 protected:
  // Leaves by other colliders add 0, so parts of the quad passing through the volume do not count.
  void OnTriggerLeave(engine::Collider& other) override { left += other.Owner().Name() == "Cargo" ? 1 : 0; }
};

class LevelDrive : public ::testing::TestWithParam<int> {};

TEST_P(LevelDrive, TheSlowestQuadCollectsEveryCheckpointWithinTheTimeLimit) {
  std::string error;
  const auto level = game::LoadLevel(game::LevelFile(GetParam()), error);
  ASSERT_TRUE(level) << error;
  const auto quads = game::LoadQuadTunings(game::QuadTuningsFile(), error);
  ASSERT_TRUE(quads) << error;

  engine::Engine engine;
  const game::BuiltWorld world = game::BuildWorld(engine);
  game::BuildLevel(engine, &*level, "Level", nullptr);
  // These two lines take opposite values, so one environment is on and the obstacles of the other
  // cannot block the route.
  world.MountainEnv->SetActive(!OnSnow(GetParam()));
  world.SnowEnv->SetActive(OnSnow(GetParam()));
  auto& host = engine.CreateObject("InputController");
  auto& input = host.AddComponent<game::JSInputController>();
  // The list holds the addresses of the controller's fields, so the assignment in the loop fills
  // the controller itself and not copies.
  for (auto* button :
       {&input.accelerateButton, &input.revButton, &input.leftButton, &input.rightButton, &input.brakeButton,
        &input.headLightsButton, &input.sirenButton, &input.signalLightsButton, &input.extraLightsButton})
    *button = &engine.CreateObject("Button", &host).AddComponent<game::JSCustomButton>();
  // The quad is built as a child of this object, which is how it gets the world's start position
  // and heading.
  auto& spawn = engine.CreateObject("SpawnTruck");
  spawn.GetTransform().SetPosition(world.start);
  spawn.GetTransform().SetRotation(glm::angleAxis(glm::radians(world.startHeadingDegrees), glm::vec3(0, 1, 0)));
  const game::BuiltQuad quad = game::BuildQuad(engine, quads->front(), "Quad", &spawn);
  // The watch goes on the object that owns the volume, since that is where the trigger's leave
  // event arrives.
  auto& cargo = quad.cargoVolume->Owner().AddComponent<CargoWatch>();
  std::vector<std::string> touched;

  engine::Input& keys = engine.GetInput();
  const std::size_t total = level->checkpoints.size();
  double t = 0.0;
  // The drive ends at the last checkpoint or at the time limit, whichever comes first; t then
  // holds the time used, for the failure message.
  for (; t < kTimeLimit && touched.size() < total; t += engine::Time::kFixedStep) {
    const glm::vec3 at = quad.root->GetTransform().Position();
    const glm::vec3 forward = quad.root->GetTransform().Forward();
    engine::GameObject* target = nullptr;
    // The search relies on collected checkpoints being switched off below; one still found here
    // would stay the nearest and hold the quad in place.
    for (engine::GameObject* c : engine.FindObjectsWithTag("cube"))
      if (!target ||
          glm::distance(c->GetTransform().Position(), at) < glm::distance(target->GetTransform().Position(), at))
        target = c;
    ASSERT_NE(target, nullptr);
    const glm::vec3 to = target->GetTransform().Position() - at;
    // The signed angle on the ground plane from the nose to the target, from the cross and dot
    // products. With the nose along (0, 0, 1) and the target at (1, 0, 1) it is atan2(-1, 1), or
    // -45 degrees, and D is pressed.
    const float bearing =
        glm::degrees(std::atan2(forward.x * to.z - forward.z * to.x, forward.x * to.x + forward.z * to.z));
    const float speed = glm::length(quad.root->GetComponent<engine::Rigidbody>()->Velocity());
    // bearing > 0: the target lies to the left of the nose (y up, z forward, x left of z seen from above)
    keys.SetKey("A", bearing > 4.0f);
    // Within 4 degrees both steering keys are up, so the quad does not weave about the line to its
    // target.
    keys.SetKey("D", bearing < -4.0f);
    // A sharp turn is taken in stages: at a bearing of 50 degrees and 10 m/s the quad brakes, at 6
    // m/s it coasts, and at 5 m/s or less it drives again, so it cannot come to a stop before the
    // turn is done.
    const bool sharp = std::fabs(bearing) > 35.0f && speed > 5.0f;
    keys.SetKey("W", !sharp);
    keys.SetKey("Space", sharp && speed > 8.0f);
    engine.Tick(engine::Time::kFixedStep);
    // Collected as the level's Player collects it: the chassis inside the volume.
    for (engine::GameObject* c : engine.FindObjectsWithTag("cube")) {
      const glm::vec3 d = quad.root->GetTransform().Position() - c->GetTransform().Position();
      // The sizes are full widths, so half of each is compared with the distance from the centre;
      // the box is taken as aligned with the world axes.
      const glm::vec3 half = 0.5f * std::get<engine::BoxShape>(c->GetComponent<engine::Collider>()->Shape()).size;
      if (std::fabs(d.x) < half.x && std::fabs(d.y) < half.y && std::fabs(d.z) < half.z) {
        touched.push_back(c->Name());
        c->SetActive(false);
      }
    }
  }
  EXPECT_EQ(touched.size(), total) << "after " << t << " s, at " << quad.root->GetTransform().Position().x << ", "
                                   << quad.root->GetTransform().Position().z;
  // The names must also come in file order, so nearest-first driving has to agree with the order
  // the level was laid out in.
  for (std::size_t i = 0; i < touched.size(); ++i) EXPECT_EQ(touched[i], "Checkpoint" + std::to_string(i + 1));
  EXPECT_EQ(cargo.left, 0) << "the cargo fell off";
}

// The end of the range is not included, hence the 1 added to reach the last level.
INSTANTIATE_TEST_SUITE_P(Level, LevelDrive, ::testing::Range(1, game::kLevelCount + 1));

}  // namespace
