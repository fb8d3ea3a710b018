// The revealed object: hidden at the first frame, shown `time` seconds of scaled time later.
#include "game/level/OpenObj.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/EngineTest.h"

namespace {

class OpenObjTest : public test_support::EngineTest {
 protected:
  void Build(int time) {
    StartScene([&, time](engine::Engine& e) {
      auto& opener = e.CreateObject("OpenObj").AddComponent<game::OpenObj>();
      if (time > 0) opener.time = time;
      revealed = &e.CreateObject("Ramp");
      opener.NameObj = revealed;
    });
  }
  /// From before the first frame: hidden at it, still hidden a frame before DELAY, shown after.
  void ExpectRevealedAfter(double delay) {
    Frames(1);
    EXPECT_FALSE(revealed->ActiveSelf());
    Frames(static_cast<int>(delay * 60.0) - 2);
    EXPECT_FALSE(revealed->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(revealed->ActiveSelf());
  }
  engine::GameObject* revealed = nullptr;
};

TEST_F(OpenObjTest, ShowsItsObjectFourSecondsAfterTheFirstFrame) {
  Build(0);
  ExpectRevealedAfter(4.0);
}

TEST_F(OpenObjTest, ASceneMaySetAnotherDelay) {
  Build(2);
  ExpectRevealedAfter(2.0);
}

TEST_F(OpenObjTest, TheDelayCountsScaledTime) {
  Build(0);
  Frames(1);
  engine.GetTime().SetTimeScale(0.0);
  Frames(600);
  EXPECT_FALSE(revealed->ActiveSelf());
  engine.GetTime().SetTimeScale(1.0);
  Frames(245);
  EXPECT_TRUE(revealed->ActiveSelf());
}

}  // namespace
