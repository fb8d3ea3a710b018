// The loading bar: fills at its speed in scaled time, the label one frame behind, restarts when re-enabled.
#include "game/flow/LoadingBarManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

// The pointers are filled by the scene builder, so a test calls Build before it touches them.
class LoadingBarTest : public test_support::EngineTest {
 protected:
  /// A bar of MAXVALUE units filling at SPEED units per second.
  void Build(float speed, float maxValue = 100.0f) {
    // Speed and length are captured by value, so the builder keeps its own copies after Build
    // returns.
    StartScene([=, this](engine::Engine& e) {
      auto& screen = e.CreateObject("LoadingScreen");
      bar = &screen.AddComponent<game::LoadingBarManager>();
      bar->fillSpeed = speed;
      bar->maxValue = maxValue;
      bar->fillImage = fill = &e.CreateObject("fillImage", &screen).AddComponent<engine::Image>();
      bar->Percentage = label = &e.CreateObject("Percentage", &screen).AddComponent<engine::Text>();
      // A marker the bar would not write itself, so any write to the label shows.
      label->text = "untouched";
    });
  }
  std::size_t Completions() { return engine.GetLog().Count("Loading complete!"); }

  game::LoadingBarManager* bar = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(LoadingBarTest, FillsInTenSecondsAtTenUnitsPerSecondEndingOnOneHundredPercent) {
  Build(10.0f);
  // 300 frames are five seconds: 10 x 5 = 50 of 100 units, a fill of 0.5.
  Frames(300);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(Completions(), 0u);
  // The label shows the fill of the frame before.
  const float before = fill->FillAmount();
  Frames(1);
  EXPECT_GT(fill->FillAmount(), before);
  EXPECT_EQ(label->text, std::to_string(static_cast<int>(before * 100.0f)) + "%");
  Frames(299);
  // 300 + 1 + 299 frames make the ten seconds; two more allow for rounding in the sum and for the
  // label's lag.
  Frames(2);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_EQ(label->text, "100%");
  EXPECT_EQ(Completions(), 1u);
  Frames(60);
  EXPECT_EQ(Completions(), 1u);
}

TEST_F(LoadingBarTest, TheLabelTruncatesTowardZero) {
  Build(0.0f);
  Frames(1);
  // With a speed of 0 the bar holds this value; rounding instead of truncating would show 100%.
  bar->SetProgress(99.9f);
  Frames(1);
  EXPECT_EQ(label->text, "99%");
}

TEST_F(LoadingBarTest, StandsStillWhileTheTimeScaleIsZero) {
  Build(10.0f);
  Frames(60);
  const float reached = bar->currentValue;
  engine.GetTime().SetTimeScale(0.0);
  Frames(600);
  EXPECT_FLOAT_EQ(bar->currentValue, reached);
}

TEST_F(LoadingBarTest, SetProgressClampsAndLeavesTheLabel) {
  Build(0.0f);
  Frames(1);
  // The marker goes in again because the frame just run may have written the label.
  label->text = "untouched";
  const struct {
    float progress, value, fillAmount;
  } cases[] = {{150.0f, 100.0f, 1.0f}, {-5.0f, 0.0f, 0.0f}, {25.0f, 25.0f, 0.25f}};
  for (const auto& c : cases) {
    bar->SetProgress(c.progress);
    EXPECT_FLOAT_EQ(bar->currentValue, c.value) << c.progress;
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.fillAmount) << c.progress;
    EXPECT_EQ(label->text, "untouched");
  }
}

TEST_F(LoadingBarTest, EnabledAgainItRestartsFromEmpty) {
  Build(10.0f);
  Frames(120);
  // Two seconds at 10 give about 20 units, so the drop checked below is a real one.
  ASSERT_GT(bar->currentValue, 15.0f);
  bar->Owner().SetActive(false);
  bar->Owner().SetActive(true);
  // No frame has run since the switch, so the reset belongs to the enabling itself.
  EXPECT_LT(bar->currentValue, 1.0f);
  Frames(60);
  // One second from empty gives 10; without the restart it would be about 30.
  EXPECT_NEAR(bar->currentValue, 10.0f, 0.5f);
}

class EmptyBarTest : public LoadingBarTest, public ::testing::WithParamInterface<float> {};

TEST_P(EmptyBarTest, ABarWithNoLengthCompletesAtOnceAndLeavesTheLabel) {
  Build(10.0f, GetParam());
  // The second frame would expose a completion logged again.
  Frames(2);
  EXPECT_EQ(Completions(), 1u);
  EXPECT_EQ(label->text, "untouched");
}

// Zero would make a ratio of value to length divide by zero, and -5 would flip its sign.
INSTANTIATE_TEST_SUITE_P(MaxValueZeroOrBelow, EmptyBarTest, ::testing::Values(0.0f, -5.0f));

}  // namespace
