// The pointer turns to the nearest checkpoint still standing, the first found on a tie, and tells its distance.
#include "game/level/arrow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

// Builds a scene holding a pointer with the arrow component, a distance label and cubes tagged
// "cube", then checks which way the pointer faces and what the label reads. Build runs one frame
// after creating the objects, so the component has updated before the first check. A change made
// later, such as switching a cube off, needs another Frames call before it can be seen.
class ArrowTest : public test_support::EngineTest {
 protected:
  void Build(std::initializer_list<glm::vec3> cubes) {
    StartScene([&](engine::Engine& e) {
      pointer = &e.CreateObject("arrow");
      auto& label = e.CreateObject("distanceText");
      distance = &label.AddComponent<engine::Text>();
      pointer->AddComponent<game::arrow>().distanceText = distance;
      for (glm::vec3 at : cubes) {
        auto& cube = e.CreateObject("Cube");
        cube.SetTag("cube");
        cube.GetTransform().SetPosition(at);
        checkpoints.push_back(&cube);
      }
    });
    Frames(1);
  }
  glm::vec3 Facing() const { return pointer->GetTransform().Forward(); }

  engine::GameObject* pointer = nullptr;
  engine::Text* distance = nullptr;
  std::vector<engine::GameObject*> checkpoints;
};

TEST_F(ArrowTest, FacesTheNearestThenTheNextAfterItIsCollected) {
  Build({{12.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.0f}});
  // Both vectors have length 1, so a dot product near 1 means the same direction; 8 beats 12, so
  // the pointer faces +z.
  EXPECT_NEAR(glm::dot(Facing(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
  EXPECT_EQ(distance->text, "8 m");
  checkpoints[1]->SetActive(false);
  Frames(1);
  EXPECT_NEAR(glm::dot(Facing(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
  EXPECT_EQ(distance->text, "12 m");
  // None left: it keeps its last direction and shows no distance.
  checkpoints[0]->SetActive(false);
  Frames(1);
  EXPECT_NEAR(glm::dot(Facing(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
  EXPECT_EQ(distance->text, "");
}

TEST_F(ArrowTest, OfEquallyNearCheckpointsTheFirstFoundWins) {
  // Each cube is 10 units from the origin, so only the order of creation can decide.
  Build({{-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
  EXPECT_NEAR(glm::dot(Facing(), glm::vec3(-1, 0, 0)), 1.0f, 1e-5f);
}

}  // namespace
