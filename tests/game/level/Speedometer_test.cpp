// The speed and gear display on the level scene, read from its labels while the quad drives.
#include "game/level/Speedometer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/scenes/Demo.h"
#include "game/vehicle/JsVehicleController.h"
#include "tests/game/level/LevelFixture.h"

namespace {

class SpeedometerTest : public level_test::GameTest {
 protected:
  SpeedometerTest() {
    AddDemo(game::BuildDemo);
    Profile().SetInt(ProfileKeys::LevelNumber, 1);
    Start("demo");
    Seconds(1.0);  // settled on its wheels
  }
  std::string Label(const char* name) {
    engine::GameObject* o = engine.FindByPath(std::string("Canvas/Speedometer/") + name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::Text>()->text : std::string();
  }
  /// The km/h shown after each of SECONDS seconds with KEY held.
  std::vector<int> HoldAndRead(const char* key, int seconds) {
    std::vector<int> shown;
    engine.GetInput().SetKey(key, true);
    for (int s = 0; s < seconds; ++s) {
      Seconds(1.0);
      shown.push_back(std::stoi(Label("speedText")));
    }
    engine.GetInput().SetKey(key, false);
    return shown;
  }
};

TEST_F(SpeedometerTest, ThrottleRaisesTheKmhShownWithTheGearAndReverseShowsR) {
  EXPECT_EQ(Label("speedText"), "0");
  EXPECT_EQ(Label("gearText"), "1");
  const std::vector<int> forward = HoldAndRead("W", 4);
  for (std::size_t s = 1; s < forward.size(); ++s)
    EXPECT_GT(forward[s], forward[s - 1]) << "km/h after " << s + 1 << " s of throttle";
  // A quad at full throttle for four seconds is well past walking pace, nowhere near a car's top speed.
  EXPECT_GT(forward.back(), 15);
  EXPECT_LT(forward.back(), 120);
  const std::string gear = Label("gearText");
  ASSERT_FALSE(gear.empty());
  EXPECT_GE(std::stoi(gear), 1);

  // The brake, then reverse: backwards the display shows R over a positive speed.
  const std::vector<int> back = HoldAndRead("S", 8);
  EXPECT_EQ(Label("gearText"), "R");
  EXPECT_GT(back.back(), 0);
}

TEST_F(SpeedometerTest, FollowsTheQuadSwitchedOnInPlaceOfTheFirst) {
  engine::GameObject& first = *engine.FindByPath("Quad0");
  engine::GameObject& other = *engine.FindByPath("Quad3");
  Between([&] {
    other.GetTransform().SetPosition(first.GetTransform().Position());
    other.GetTransform().SetRotation(first.GetTransform().Rotation());
    first.SetActive(false);
    other.SetActive(true);
  });
  Frames(2);
  auto* body = other.GetComponentInChildren<game::JsVehicleController>()->Owner().GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  Between([&] { body->SetVelocity(other.GetTransform().Forward() * 10.0f); });
  Frames(1);
  const int shown = std::stoi(Label("speedText"));
  EXPECT_GT(shown, 30) << "36 km/h, less what one step of rolling takes off";
  EXPECT_LE(shown, 36);
}

TEST(SpeedometerLabels, ShowWholeKmhEitherWayAndReverseOnlyPastTheRestWobble) {
  const struct {
    float speed;
    int gear;
    const char* kmh;
    const char* shown;
  } cases[] = {
      {0.0f, 1, "0", "1"},  {10.0f, 3, "36", "3"}, {-0.4f, 1, "1", "1"},
      {-2.5f, 1, "9", "R"}, {0.14f, 2, "1", "2"},  {27.78f, 4, "100", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(game::Speedometer::SpeedLabel(c.speed), c.kmh);
    EXPECT_EQ(game::Speedometer::GearLabel(c.gear, c.speed), c.shown);
  }
}

}  // namespace
