// The cargo box falling out of its volume: the red message, then the end screen 2 s later, once.
#include "game/level/loser.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/game/level/LevelFixture.h"

namespace {

// Puts three boxes inside a trigger volume that carries the component under test, then moves them
// out one at a time and follows the message, the flag and the change of scene. Indexes 0 and 1
// carry the tag "box" and index 2 does not, so a test can tell the cargo from other objects that
// leave.
class LoserTest : public level_test::GameTest {
 protected:
  void SetUp() override {
    AddDemo([this](engine::Engine& e) {
      auto& volume = e.CreateObject("CargoVolume");
      volume.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
      volume.AddComponent<engine::Collider>(engine::BoxShape{{1.0f, 1.0f, 1.0f}},
                                            engine::ColliderSettings{.isTrigger = true});
      cargo = &volume.AddComponent<game::loser>();
      boxes[0] = &Box(e, "Cargo", "box", {0.0f, 1.0f, 0.0f});
      boxes[1] = &Box(e, "Cargo2", "box", {0.2f, 1.0f, 0.0f});
      boxes[2] = &Box(e, "Strap", "Untagged", {-0.2f, 1.0f, 0.0f});
      auto& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      auto& text = e.CreateObject("Winfailtxt", &canvas);
      cargo->Winfailtxt = &text.AddComponent<engine::Text>();
      // Starts hidden, so a later active state shows that the component switched it on.
      text.SetActive(false);
    });
    Start("demo");
    // Lets physics see the boxes inside the volume before a test moves one out.
    Frames(3);
  }
  static engine::GameObject& Box(engine::Engine& e, const char* name, const char* tag, glm::vec3 at) {
    auto& box = e.CreateObject(name);
    box.SetTag(tag);
    box.GetTransform().SetPosition(at);
    // Without gravity a box stays where it is put, so it leaves the volume only when Drop moves
    // it.
    box.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false, .neverSleep = true});
    box.AddComponent<engine::Collider>(engine::BoxShape{{0.2f, 0.2f, 0.2f}});
    return box;
  }
  void Drop(int i) {
    // Gives each index its own place outside the volume, at x 5, 10 or 15, so moved boxes don't
    // meet.
    Between([&] { boxes[i]->GetTransform().SetPosition({5.0f * static_cast<float>(i + 1), 1.0f, 5.0f}); });
    Frames(3);
  }

  game::loser* cargo = nullptr;
  engine::GameObject* boxes[3] = {};
};

TEST_F(LoserTest, TheBoxFallingOutShowsTheRedMessageAndEndsTwoSecondsLaterOnce) {
  Drop(2);  // not the cargo
  EXPECT_FALSE(cargo->Ads);
  EXPECT_FALSE(engine.FindByPath("Canvas/Winfailtxt")->ActiveSelf());

  // Set to a win first, so the 0 read at the end has to come from the fall.
  game::Player::winlose = 1;
  Drop(0);
  ASSERT_TRUE(cargo->Ads);
  EXPECT_TRUE(engine.FindByPath("Canvas/Winfailtxt")->ActiveSelf());
  EXPECT_EQ(cargo->Winfailtxt->text, "OPPS! Level Failed. You\nbetter Luck next time.");
  EXPECT_EQ(cargo->Winfailtxt->colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  Seconds(1.0);
  Drop(1);  // a second box changes nothing: the change still comes 2 s after the first
  const double rest = ScaledSecondsUntilScene("Ending", 3.0);
  // The two drops after the fall run 3 frames each, 6 in all, beside the 1 s wait. Had the second
  // box restarted the delay, nearly 2 s would be left.
  EXPECT_NEAR(rest, 2.0 - 1.0 - 6 * level_test::kFrame, 2 * level_test::kFrame);
  EXPECT_EQ(game::Player::winlose, 0);
  EXPECT_FALSE(Logged("Interstitial ad is not ready yet."));  // no ad on this path
  Seconds(5.1);
  EXPECT_TRUE(engine.FindByPath("endScreen/Canvas/losepanel")->ActiveSelf());
}

}  // namespace
