// The vehicle kit's scenario commands, run in process against a small scene.
#include "game/vehicle/VehicleScenarioCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/host/HeadlessHost.h"
#include "engine/script/ScenarioRunner.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JsVehicleController.h"
#include "support/EngineTest.h"

namespace {

// Plays short scenario texts against a two-object scene and checks the exit code or the exact
// message. SetUp registers the vehicle commands on the runner and starts the scene. Each Run then
// parses its text and plays it through a new host on the fixture's one engine, so state set by one
// script is still there for the next Run in the same test.
class VehicleCommands : public test_support::EngineTest {
 protected:
  void SetUp() override {
    game::AddVehicleScenarioCommands(runner.Commands());
    StartScene([](engine::Engine& e) {
      e.CreateObject("Accelerate").AddComponent<game::JSCustomButton>();
      // Switched off: the gear is all these tests read, so the quad needs no body.
      e.CreateObject("Quad0").AddComponent<game::JsVehicleController>().SetEnabled(false);
    });
  }

  // A text that does not parse becomes a Malformed outcome carrying the parser's error. "quad.scn"
  // is only a label, and messages start with it.
  engine::ScenarioOutcome Run(const std::string& text) {
    std::string error;
    auto script = engine::ParseScript(text, "quad.scn", error);
    if (!script) return {engine::ScenarioOutcome::Status::Malformed, error};
    engine::HeadlessHost host(engine, {});
    engine::ScenarioContext context(host, out);
    return runner.Run(*script, context);
  }

  engine::ScenarioRunner runner;
  std::ostringstream out;
};

TEST_F(VehicleCommands, ButtonEventsSetTheFlagsTheDrivingCodeReads) {
  auto outcome =
      Run("button down Accelerate\n"
          "expect field JSCustomButton.isButtonPressed true\n"
          "button up Accelerate\n"
          "expect field JSCustomButton.isButtonPressed false\n"
          "expect field JSCustomButton.isButtonClicked false\n"
          "button click Accelerate\n"
          "expect field JSCustomButton.isButtonClicked true\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
  // Quad0 exists but was given no JSCustomButton, so the lookup fails on the component.
  EXPECT_EQ(Run("button down Quad0\n").message, "quad.scn:1: expected an on-screen button at Quad0, found none");
}

TEST_F(VehicleCommands, ExpectGearReadsTheActiveQuadsGear) {
  EXPECT_EQ(Run("expect gear 1\nset field JsVehicleController.currentGear 3\nexpect gear 3\n").ExitCode(), 0);
  // Still 3 from the script before, since both run on the same engine.
  EXPECT_EQ(Run("expect gear 2\n").message, "quad.scn:1: expected gear 2, found 3");
  EXPECT_EQ(Run("expect gear second\n").message, "quad.scn:1: \"second\" is not an integer");
}

}  // namespace
