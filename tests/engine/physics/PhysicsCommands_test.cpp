// The physics scenario commands run through the real script runner against a small scene.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/physics/PhysicsCommands.h"
#include "engine/script/ScenarioRunner.h"
#include "support/RunScript.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::BoxShape;
using engine::Collider;
using engine::Rigidbody;
using engine::ScenarioOutcome;

// The tests feed short scripts to the teleport and expect commands and check the outcome's exit
// code and message. Code 0 means the script passed, 1 that a line failed while running, and 2 that
// a line was rejected before the run. SetUp has to add the commands and start the scene before Run
// is called. A test's calls to Run share one engine, runner and output stream, which the next test
// gets afresh.
class PhysicsCommands : public physics_test::PhysicsTest {
 protected:
  void SetUp() override {
    engine::AddPhysicsCommands(runner.Commands());
    engine.GetScenes().Register("Yard", [](engine::Engine& e) {
      auto& floor = e.CreateObject("Floor");
      // The slab is 1 m thick, so centring it at y -0.5 puts its top at y 0.
      floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
      floor.AddComponent<Collider>(BoxShape{{100.0f, 1.0f, 100.0f}});
      auto& cart = e.CreateObject("Cart");
      // Half of the cart's 0.5 m height, so it starts resting on the floor and reads as y 0.250
      // with no speed.
      cart.GetTransform().SetPosition({0.0f, 0.25f, 0.0f});
      cart.AddComponent<Rigidbody>(engine::RigidbodySettings{.mass = 50.0f});
      cart.AddComponent<Collider>(BoxShape{{1.0f, 0.5f, 2.0f}});
      // The flag has neither body nor collider: it rides 1 m above the cart's centre, and a speed
      // asked of it has to come from the cart's body.
      auto& flag = e.CreateObject("Flag", &cart);
      flag.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    });
    // A fatal failure in SetUp makes GoogleTest skip the test body, so FindByPath is not
    // dereferenced without a scene.
    ASSERT_TRUE(engine.StartScene("Yard"));
  }

  // The name given here is the prefix of error messages, as in "yard.scn:1:", so the expected
  // texts below depend on it.
  ScenarioOutcome Run(const std::string& text) {
    return test_support::RunScript(engine, runner, text, out, "yard.scn");
  }

  engine::ScenarioRunner runner;
  std::ostringstream out;
};

TEST_F(PhysicsCommands, TeleportPlacesAtRestAndExpectationsReadTheWorld) {
  // Gives the cart a speed for teleport to clear; without it, the first speed check would pass on
  // a cart that was already still.
  engine.FindByPath("Cart")->GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
  // The first wait covers a 2.75 m fall, about 0.75 s, so the cart has landed by then. Floor and
  // cart centres are then sqrt(10² + 0.75² + 4²), about 10.8 m, apart. The second wait ends in
  // mid-air: half a second of falling gives about 4.9 m/s after 1.2 m of the 4.75 m drop.
  ScenarioOutcome outcome =
      Run("teleport Cart 10 3 -4 90\n"
          "expect speed Cart < 0.001\n"
          "expect near Cart 10 3 -4 0.001\n"
          "expect near Cart/Flag 10 4 -4 0.001\n"
          "wait 1\n"
          "expect above Cart 0.2\n"
          "expect position Cart y < 0.3\n"
          "expect position Cart x > 9.99\n"
          "expect speed Cart/Flag < 0.1\n"
          "expect distance Cart Cart/Flag > 0.999\n"
          "expect distance Cart/Flag Cart < 1.001\n"
          "expect distance Floor Cart > 10.5\n"
          "teleport Cart 0 5 0\n"
          "wait 0.5\n"
          "expect speed Cart/Flag > 3\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
  // Turned 90° about y, the cart faces +x; the later teleport without a heading kept that.
  EXPECT_NEAR(engine.FindByPath("Cart")->GetTransform().Forward().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsCommands, FailuresSayWhatWasExpectedAndFound) {
  const struct {
    std::string line, message;
  } cases[] = {
      {"expect speed Cart > 1", "yard.scn:1: expected speed of Cart > 1 m/s, found 0.000 m/s"},
      {"expect speed Floor < 1", "yard.scn:1: expected Floor or a parent to have a body, found none"},
      {"expect near Cart 3 0.25 4 1",
       "yard.scn:1: expected Cart within 1 m of (3.000, 0.250, 4.000), found it at (0.000, 0.250, 0.000), 5.000 m "
       "away"},
      {"expect above Cart 1", "yard.scn:1: expected Cart above y 1, found y 0.250"},
      {"expect position Cart z > 2", "yard.scn:1: expected Cart z > 2, found z 0.000"},
      {"expect distance Cart Cart/Flag > 2",
       "yard.scn:1: expected distance from Cart to Cart/Flag > 2 m, found 1.000 m"},
      {"expect distance Cart Barn < 2", "yard.scn:1: expected Barn to exist, found no object at Barn"},
      {"teleport Barn 1 2 3", "yard.scn:1: expected Barn to exist, found no object at Barn"},
  };
  // The near case counts on the cart still standing at (0, 0.25, 0): offsets of 3 and 4 m make the
  // 5.000 m in its message.
  for (const auto& c : cases) {
    ScenarioOutcome outcome = Run(c.line + "\n");
    EXPECT_EQ(outcome.ExitCode(), 1) << c.line;
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST_F(PhysicsCommands, MalformedLinesAreRejectedBeforeAnythingRuns) {
  const struct {
    std::string line, message;
  } cases[] = {
      {"teleport Cart 1 2", "usage: teleport REF X Y Z [HEADING]"},
      {"teleport Cart 1 2 up", "\"up\" is not a number"},
      {"expect speed Cart = 3", "expected < or >, found \"=\""},
      {"expect position Cart w < 3", "expected x, y or z, found \"w\""},
      {"expect near Cart 1 2 3", "usage: expect near REF X Y Z RADIUS"},
      {"expect above Cart high", "\"high\" is not a number"},
      {"expect distance Cart Floor = 3", "expected < or >, found \"=\""},
      {"expect distance Cart < 3", "usage: expect distance REF REF <|> VALUE"},
  };
  for (const auto& c : cases) {
    ScenarioOutcome outcome = Run("teleport Cart 0 9 0\n" + c.line + "\n");
    EXPECT_EQ(outcome.ExitCode(), 2) << c.line;
    EXPECT_EQ(outcome.message, "yard.scn:2: " + c.message);
    EXPECT_LT(engine.FindByPath("Cart")->GetTransform().Position().y, 1.0f) << "nothing may run before the check";
  }
}

}  // namespace
