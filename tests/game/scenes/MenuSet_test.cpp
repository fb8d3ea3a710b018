// The menu's 3D set as the player sees it: the camera circles the parked quad clear of the
// ground, and in the garage it frames the quad on the stand in the middle of the screen.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/GameModule.h"
#include "game/content/World.h"
#include "game/level/LevelFixture.h"
#include "game/scenes/MenuStage.h"

namespace {

class MenuSetTest : public level_test::GameTest {
 protected:
  void Open() {
    game::RegisterGame(engine);
    Profile().SetInt(ProfileKeys::onlyone, 1);
    Start("MainMenu");
    Frames(3);
    camera = &engine.FindByPath("MenuCamera")->GetTransform();
    stand = &engine.FindByPath("MenuSet/Stand")->GetTransform();
  }
  /// Degrees between the camera's view and the line from it to the quad's middle (H metres up).
  float OffAxis(float h) const {
    const glm::vec3 to = glm::normalize(stand->Position() + glm::vec3(0.0f, h, 0.0f) - camera->Position());
    return glm::degrees(std::acos(std::clamp(glm::dot(to, camera->Forward()), -1.0f, 1.0f)));
  }

  const engine::Transform* camera = nullptr;
  const engine::Transform* stand = nullptr;
};

TEST_F(MenuSetTest, TheCameraCirclesTheParkedQuadClearOfTheGroundAndKeepsItInView) {
  Open();
  float least = 1e9f;
  glm::vec3 first = camera->Position();
  bool moved = false;
  // A full circle at 5° a second.
  for (int step = 0; step < 75; ++step) {
    Seconds(1.0);
    const glm::vec3 at = camera->Position();
    least = std::min(least, at.y - game::GroundHeight(at.x, at.z));
    moved = moved || glm::distance(at, first) > 2.0f;
    // Off the middle, to the right of the menu's column of buttons, but well in view.
    EXPECT_LT(OffAxis(0.75f), 35.0f) << "after " << step + 1 << " s";
    EXPECT_GT(OffAxis(0.75f), 10.0f) << "after " << step + 1 << " s";
  }
  EXPECT_TRUE(moved);
  EXPECT_GE(least, 0.99f) << "the camera never sinks into the hills";
}

TEST_F(MenuSetTest, TheGarageFramesTheQuadOnItsStandInTheMiddleOfTheScreen) {
  Open();
  Between([&] { engine.FindByPath("MainMenu/Menu")->SetActive(false); });
  Between([&] { engine.FindByPath("MainMenu/VehiclePanel")->SetActive(true); });
  Frames(2);
  EXPECT_LT(OffAxis(0.95f), 0.5f);
  EXPECT_NEAR(glm::distance(camera->Position(), stand->Position()), 5.5f, 0.5f);
  // Out of the garage the camera goes back to its circle round the quad.
  Between([&] { engine.FindByPath("MainMenu/VehiclePanel")->SetActive(false); });
  Frames(2);
  EXPECT_GT(OffAxis(0.75f), 10.0f);
}

}  // namespace
