// The hosts through the Host interface: where a run ends, and what each frame advances; a host that
// gives only its platform's part of a frame, as a browser's animation-frame callback would.
#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"

namespace {

/// Ticks and nothing more: no audio call, no quit check, no limit check of its own.
class CallbackHost final : public engine::Host {
 public:
  CallbackHost(engine::Engine& engine, std::optional<long> frames) : Host(engine, frames) {}
  double FrameTime() const override { return 0.05; }
  int platformParts = 0;  ///< frames whose platform part ran

 private:
  void RunFrame() override {
    ++platformParts;
    engine_.Tick(FrameTime());
  }
};

/// Asks the device to quit in the per-frame step of frame QUITAT (1-based).
class Quitter : public engine::Behaviour {
 public:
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
  EXPECT_TRUE(host.Step());
  host.Run();
  EXPECT_EQ(host.FramesRun(), 3);
  EXPECT_FALSE(host.Step());
  EXPECT_EQ(e.GetTime().FrameCount(), 3u);
  EXPECT_TRUE(e.GetLog().Contains("The game quit; the run ends."));
}

TEST(Host, AHostThatOnlyTicksStopsAtItsLimitAndCountsFromWhenItWasMade) {
  engine::Engine e;
  int postFrames = 0;
  e.AddPostFrameHook([&] { ++postFrames; });
  for (int i = 0; i < 4; ++i) e.Tick(0.05);
  CallbackHost host(e, 3);
  EXPECT_EQ(host.FramesRun(), 0) << "frames run before the host was made are not its own";
  // The page calls back every frame until the host says no.
  while (host.Step()) {}
  EXPECT_EQ(host.FramesRun(), 3);
  EXPECT_EQ(host.platformParts, 3);
  EXPECT_EQ(postFrames, 7) << "the post-frame step ran in every frame, the host's and those before";
  EXPECT_FALSE(host.Step());
  EXPECT_EQ(host.platformParts, 3) << "no platform part once the run is over";
}

TEST(Host, AHostThatOnlyTicksEndsWhereTheGameQuitsOrThePlatformClosed) {
  {
    engine::Engine e;
    e.CreateObject("Quitter").AddComponent<Quitter>().quitAt = 2;
    CallbackHost host(e, std::nullopt);
    host.Run();
    EXPECT_EQ(host.FramesRun(), 2);
    EXPECT_TRUE(e.GetLog().Contains("The game quit; the run ends."));
  }
  {
    engine::Engine e;
    CallbackHost host(e, std::nullopt);
    EXPECT_TRUE(host.Step());
    e.EndRun();
    EXPECT_FALSE(host.Step()) << "a closed platform runs no further frame";
    EXPECT_EQ(host.FramesRun(), 1);
    EXPECT_FALSE(e.GetLog().Contains("The game quit; the run ends.")) << "the game did not quit";
  }
}

}  // namespace
