// The camera-number holder: its one delayed call, due 5 s of scaled time after its first frame.
#include "game/vehicle/ChangeCamr.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class ChangeCamrTest : public test_support::EngineTest {};

TEST_F(ChangeCamrTest, SchedulesFuncFiveSecondsAfterItsFirstFrame) {
  game::ChangeCamr* holder = nullptr;
  StartScene([&](engine::Engine& e) { holder = &e.CreateObject("ChangeCamr").AddComponent<game::ChangeCamr>(); });
  const engine::OperationDesc* func = engine::TypeOf<game::ChangeCamr>().FindOperation("func");
  ASSERT_NE(func, nullptr);

  Frames(1, 0.25);
  EXPECT_TRUE(engine.GetDelayedCalls().IsPending(*holder, func));
  Frames(19, 0.25);  // 4.75 s after the first frame
  EXPECT_TRUE(engine.GetDelayedCalls().IsPending(*holder, func));
  Frames(1, 0.25);
  EXPECT_FALSE(engine.GetDelayedCalls().IsPending(*holder, func));
  EXPECT_EQ(holder->distance, 8.0f);
  EXPECT_EQ(holder->height, 2.25f);
}

}  // namespace
