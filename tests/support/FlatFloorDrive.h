// A quad on a flat floor with the scene's input controller, the shipped quads, and a watch on the cargo.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/DesktopServices.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/QuadBuilder.h"
#include "game/content/QuadCatalogue.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"
#include "support/ScratchFolder.h"

namespace test_support {

/// A flat floor, the scene's input controller with its nine buttons, and one quad at the origin.
struct FlatFloorDrive {
  /// FLOOR: the floor collider's settings (its grip, its surface)
  explicit FlatFloorDrive(const game::QuadEntry& entry, const engine::ColliderSettings& floor = {}) {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), {}});
    EXPECT_FALSE(failed) << *failed;
    auto& ground = engine.CreateObject("Floor");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::Collider>(engine::BoxShape{{400.0f, 1.0f, 400.0f}}, floor);
    auto& host = engine.CreateObject("InputController");
    auto& input = host.AddComponent<game::JSInputController>();
    controller = &input;
    for (auto* button :
         {&input.accelerateButton, &input.revButton, &input.leftButton, &input.rightButton, &input.brakeButton,
          &input.headLightsButton, &input.sirenButton, &input.signalLightsButton, &input.extraLightsButton})
      *button = &engine.CreateObject("Button", &host).AddComponent<game::JSCustomButton>();
    quad = game::BuildQuad(engine, entry, "Quad");
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / engine::Time::kFixedStep)); ++i)
      engine.Tick(engine::Time::kFixedStep);
  }
  float ForwardSpeed() const {
    return glm::dot(quad.root->GetComponent<engine::Rigidbody>()->Velocity(), quad.root->GetTransform().Forward());
  }

  /// One frame of 1/60 s with KEY held, then one with it released.
  void Tap(const char* key) {
    engine.GetInput().SetKey(key, true);
    engine.Tick(1.0 / 60.0);
    engine.GetInput().SetKey(key, false);
    engine.Tick(1.0 / 60.0);
  }

  test_support::ScratchFolder folder;
  engine::Engine engine;
  game::JSInputController* controller = nullptr;
  game::BuiltQuad quad;
};

/// Counts the cargo leaving the volume it sits on.
class CargoWatch : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CargoWatch";
  static void Describe(engine::TypeBuilder<CargoWatch>&) {}
  int left = 0;

 protected:
  void OnTriggerLeave(engine::Collider& other) override { left += other.Owner().Name() == "Cargo" ? 1 : 0; }
};

inline game::QuadCatalogue ShippedQuads() {
  std::string error;
  auto quads = game::LoadQuadCatalogue(game::QuadCatalogueFile(), error);
  EXPECT_TRUE(quads) << error;
  return quads ? *quads : game::QuadCatalogue{};
}

}  // namespace test_support
