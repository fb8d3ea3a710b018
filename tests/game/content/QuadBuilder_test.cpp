// Every garage quad, built from the shipped tuning, drives off a flat floor upright, and the best one is fastest.
#include "game/content/QuadBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

/// A flat floor, the scene's input controller with its nine buttons, and one quad at the origin.
struct FlatFloorDrive {
  explicit FlatFloorDrive(const game::QuadTuning& tuning) {
    auto& floor = engine.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::Collider>(engine::BoxShape{{400.0f, 1.0f, 400.0f}});
    auto& host = engine.CreateObject("InputController");
    auto& input = host.AddComponent<game::JSInputController>();
    for (auto* button : {&input.accelerateButton, &input.revButton, &input.leftButton, &input.rightButton,
                         &input.brakeButton, &input.headLightsButton, &input.sirenButton, &input.signalLightsButton,
                         &input.extraLightsButton})
      *button = &engine.CreateObject("Button", &host).AddComponent<game::JSCustomButton>();
    quad = game::BuildQuad(engine, tuning, "Quad");
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / engine::Time::kFixedStep)); ++i)
      engine.Tick(engine::Time::kFixedStep);
  }
  float ForwardSpeed() const {
    return glm::dot(quad.root->GetComponent<engine::Rigidbody>()->Velocity(), quad.root->GetTransform().Forward());
  }

  engine::Engine engine;
  game::BuiltQuad quad;
};

/// metres between the cargo and the centre of the volume that watches it
float CargoOffset(const game::BuiltQuad& q) {
  return glm::distance(q.cargo->GetTransform().Position(), q.cargoVolume->Owner().GetTransform().Position());
}

/// Counts the cargo leaving the volume it sits on.
class CargoWatch : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CargoWatch";
  static void Describe(engine::TypeBuilder<CargoWatch>&) {}
  int left = 0;

 protected:
  void OnTriggerLeave(engine::Collider& other) override { left += other.Owner().Name() == "Cargo" ? 1 : 0; }
};

std::vector<game::QuadTuning> ShippedQuads() {
  std::string error;
  auto quads = game::LoadQuadTunings(game::QuadTuningsFile(), error);
  EXPECT_TRUE(quads) << error;
  return quads ? *quads : std::vector<game::QuadTuning>{};
}

TEST(QuadBuilder, EachQuadDrivesForwardUprightForFiveSecondsAndTheLastIsFastest) {
  const auto quads = ShippedQuads();
  ASSERT_EQ(quads.size(), 5u);
  std::array<float, 5> speeds{};
  for (std::size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(quads[i].name);
    FlatFloorDrive drive(quads[i]);
    const game::BuiltQuad& q = drive.quad;
    drive.Seconds(1.0);  // settle on the springs
    const float restHeight = q.root->GetTransform().Position().y;
    EXPECT_NEAR(restHeight, 0.0f, 0.15f) << "the root stands on the ground";
    drive.engine.GetInput().SetKey("W", true);
    drive.Seconds(5.0);
    speeds[i] = drive.ForwardSpeed();
    EXPECT_GT(speeds[i], 5.0f);
    EXPECT_GT(q.root->GetTransform().Up().y, 0.9f);
    EXPECT_LT(CargoOffset(q), 0.15f) << "the cargo stayed on the rack";
    EXPECT_GT(std::get<int>(engine::TypeOf<game::JsVehicleController>().FindField("currentGear")->get(*q.vehicle)), 1);
  }
  for (std::size_t i = 0; i < 4; ++i) EXPECT_GT(speeds[4], speeds[i]) << "quad " << i << ": " << speeds[i] << " m/s";
}

}  // namespace

namespace {

TEST(QuadBuilder, TheCargoRidesThroughHardBrakingButARolloverThrowsItOutOfItsVolume) {
  const auto quads = ShippedQuads();
  ASSERT_EQ(quads.size(), 5u);
  FlatFloorDrive drive(quads[4]);  // the hardest accelerating and braking quad
  const game::BuiltQuad& q = drive.quad;
  auto& watch = q.cargoVolume->Owner().AddComponent<CargoWatch>();
  drive.Seconds(1.0);
  drive.engine.GetInput().SetKey("W", true);
  drive.Seconds(5.0);
  drive.engine.GetInput().SetKey("W", false);
  drive.engine.GetInput().SetKey("Space", true);
  drive.Seconds(3.0);
  EXPECT_LT(glm::length(q.root->GetComponent<engine::Rigidbody>()->Velocity()), 0.5f);
  EXPECT_LT(CargoOffset(q), 0.15f);
  EXPECT_EQ(watch.left, 0);

  // Dropped past its side onto its back, the quad throws the cargo clear of the rack.
  q.root->GetTransform().SetPosition(q.root->GetTransform().Position() + glm::vec3(0.0f, 2.5f, 0.0f));
  q.root->GetTransform().SetRotation(glm::angleAxis(glm::radians(135.0f), glm::vec3(0, 0, 1)));
  drive.Seconds(3.0);
  EXPECT_GT(CargoOffset(q), 1.0f);
  EXPECT_EQ(watch.left, 1);
}

}  // namespace
