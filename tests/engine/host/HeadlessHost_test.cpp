// The headless host through the Host interface: where a run ends, and what each frame advances.
#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"

namespace {

/// Asks the device to quit in the per-frame step of frame QUITAT (1-based).
class Quitter : public engine::Behaviour {
 public:
  // FrameCount() already includes the running frame inside OnFrame, so the default 0 matches no
  // frame and the object asks for nothing until a test sets it.
  long quitAt = 0;

 protected:
  void OnFrame() override {
    if (static_cast<long>(GetEngine().GetTime().FrameCount()) == quitAt) GetEngine().GetDevice().RequestQuit();
  }
};

TEST(HeadlessHost, RunStopsAtTheFirstLimitReached) {
  const struct {
    std::optional<long> frames;
    std::optional<double> seconds;
    double frameTime;
    // The nearer limit decides: 0.5 s at 0.1 s a frame gives 5 frames, 90 frames against 1 s at
    // 1/60 s gives 60, and 30 against the same second gives 30. The times are whole multiples of
    // the frame time, so a rounding slip at the limit would show as one frame too many or too few.
    long ran;
  } cases[] = {
      {5, std::nullopt, 1.0 / 60.0, 5}, {std::nullopt, 0.5, 0.1, 5}, {std::nullopt, 1.0, 1.0 / 60.0, 60},
      {90, 1.0, 1.0 / 60.0, 60},        {30, 1.0, 1.0 / 60.0, 30},   {0, std::nullopt, 1.0 / 60.0, 0},
  };
  for (const auto& c : cases) {
    engine::Engine e;
    engine::HeadlessOptions options;
    options.frames = c.frames;
    options.seconds = c.seconds;
    options.frameTime = c.frameTime;
    engine::HeadlessHost headless(e, options);
    engine::Host& host = headless;
    host.Run();
    EXPECT_EQ(host.FramesRun(), c.ran) << c.ran;
    EXPECT_EQ(static_cast<long>(e.GetTime().FrameCount()), c.ran);
    EXPECT_NEAR(e.GetTime().UnscaledNow(), c.ran * c.frameTime, 1e-9);
    EXPECT_FALSE(host.Step()) << "no frame past the limit";
    EXPECT_EQ(host.FramesRun(), c.ran);
  }
}

TEST(HeadlessHost, TheFrameInWhichTheGameQuitsIsTheLastAndWithNoLimitRunEndsThere) {
  engine::Engine e;
  e.CreateObject("Quitter").AddComponent<Quitter>().quitAt = 3;
  engine::HeadlessHost headless(e, {});
  engine::Host& host = headless;
  // Step and Run share one count: this call runs frame 1, and Run adds frames 2 and 3, the third
  // being finished although the quit is asked for in the middle of it.
  EXPECT_TRUE(host.Step());
  host.Run();
  EXPECT_EQ(host.FramesRun(), 3);
  EXPECT_FALSE(host.Step());
  EXPECT_EQ(e.GetTime().FrameCount(), 3u);
  EXPECT_TRUE(e.GetLog().Contains("The game quit; the run ends."));
}

}  // namespace
