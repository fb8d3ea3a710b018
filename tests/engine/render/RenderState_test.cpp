// Render services: quality level bounds, screen resolution and full screen, screenshot requests,
// and particle effects playing and stopping.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderState.h"
#include "engine/render/Screen.h"

namespace {

using engine::Engine;
using engine::ParticleSystem;
using engine::QualitySettings;
using engine::Resolution;
using engine::Screen;

TEST(QualityLevels, OnlyLevelsInRangeAreTaken) {
  Engine e;
  engine::InstallRenderState(e);
  // The service pointer is used without a check, so InstallRenderState has to run before this.
  QualitySettings& quality = *e.GetService<QualitySettings>();
  EXPECT_EQ(quality.QualityLevelName(), "Medium");

  // The rows share one object and run in order, so a refused row expects the level the row before
  // it left: -1 keeps 0, 4 keeps 3 and 1000 keeps 1.
  const struct {
    int set;
    bool taken;
    int level;
    const char* name;
  } cases[] = {
      {0, true, 0, "None"},  {-1, false, 0, "None"}, {3, true, 3, "High"},
      {4, false, 3, "High"}, {1, true, 1, "Low"},    {1000, false, 1, "Low"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.set);
    EXPECT_EQ(quality.SetQualityLevel(c.set), c.taken);
    EXPECT_EQ(quality.QualityLevel(), c.level);
    EXPECT_EQ(quality.QualityLevelName(), c.name);
  }
}

TEST(ScreenState, ResolutionAndFullScreenFollowRequestsWithPositiveSides) {
  Engine e;
  Screen& screen = engine::InstallRenderState(e).screen;
  // The desktop's size differs from every size requested below, so CurrentResolution shows whether
  // it reports the desktop or the request.
  screen.SetDisplayResolution({2560, 1440});

  EXPECT_TRUE(screen.SetResolution(800, 600, false));
  EXPECT_EQ(Resolution({screen.Width(), screen.Height()}), Resolution({800, 600}));
  EXPECT_EQ(screen.CurrentResolution(), Resolution({2560, 1440})) << "a window leaves the desktop's mode alone";

  EXPECT_TRUE(screen.SetResolution(1920, 1080, true));
  EXPECT_TRUE(screen.FullScreen());
  EXPECT_EQ(screen.CurrentResolution(), Resolution({1920, 1080}));

  // Each refused request also asks for a window, so full screen staying on shows that a refusal
  // changes nothing, neither the size nor the mode.
  const std::pair<int, int> refused[] = {{0, 600}, {800, 0}, {-800, 600}};
  for (auto [w, h] : refused) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    EXPECT_FALSE(screen.SetResolution(w, h, false));
    EXPECT_EQ(Resolution({screen.Width(), screen.Height()}), Resolution({1920, 1080}));
    EXPECT_TRUE(screen.FullScreen());
  }
}

TEST(ScreenState, ScreenshotsAreRecordedAndRefusedHeadless) {
  Screen screen;
  // The result is the reason for a refusal, and nullopt means the request was accepted. A headless
  // refusal still records the path, unlike a refusal for an empty one.
  EXPECT_EQ(screen.RequestScreenshot("shot.png"), "screenshots are not available headless");
  EXPECT_EQ(screen.PendingScreenshot(), "shot.png");
  EXPECT_EQ(screen.RequestScreenshot(""), "a screenshot needs a file path");
  EXPECT_EQ(screen.PendingScreenshot(), "shot.png") << "a request without a path replaces nothing";

  screen.SetScreenshotsAvailable(true);
  EXPECT_EQ(screen.RequestScreenshot("finish.png"), std::nullopt);
  // Taking the request also clears it, so one request yields one screenshot and the second take
  // finds nothing.
  EXPECT_EQ(screen.TakeScreenshotRequest(), "finish.png");
  EXPECT_EQ(screen.PendingScreenshot(), std::nullopt);
  EXPECT_EQ(screen.TakeScreenshotRequest(), std::nullopt);
}

TEST(Particles, PlayKeepsPlayingStopStopsAndOnlyLiveEffectsPlay) {
  Engine e;
  ParticleSystem* dust = nullptr;
  ParticleSystem* splash = nullptr;
  ParticleSystem* confetti = nullptr;
  // The builder runs inside StartScene and fills the three pointers through captured references,
  // so they are null until the scene has started.
  e.GetScenes().Register("Track", [&](Engine& engine) {
    dust = &engine.CreateObject("Dust").AddComponent<ParticleSystem>();
    // This is cleared while the scene is being built, so that dust is still idle once StartScene
    // returns; splash keeps the default and plays.
    dust->playOnAwake = false;
    splash = &engine.CreateObject("Splash").AddComponent<ParticleSystem>();
    auto& finish = engine.CreateObject("Finish");
    confetti = &finish.AddComponent<ParticleSystem>();
    // The object is switched off before the scene starts, which holds back the play on awake until
    // SetActive(true) further down.
    finish.SetActive(false);
  });
  ASSERT_TRUE(e.StartScene("Track"));
  EXPECT_FALSE(dust->IsPlaying());
  EXPECT_TRUE(splash->IsPlaying()) << "play on awake";
  EXPECT_FALSE(confetti->IsPlaying());

  // Plays are not counted: after two calls a single Stop is enough to end the effect.
  dust->Play();
  dust->Play();
  EXPECT_TRUE(dust->IsPlaying());
  dust->Stop();
  EXPECT_FALSE(dust->IsPlaying());

  confetti->Play();
  EXPECT_FALSE(confetti->IsPlaying()) << "an effect switched off cannot play";
  confetti->Owner().SetActive(true);
  EXPECT_TRUE(confetti->IsPlaying()) << "play on awake when its object comes on";

  // Here only the component is disabled while its object stays active, and that alone ends the
  // playing.
  splash->SetEnabled(false);
  EXPECT_FALSE(splash->IsPlaying());
}

}  // namespace
