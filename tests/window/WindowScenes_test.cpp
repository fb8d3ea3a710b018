// The window as a player sees it, under SDL's offscreen driver on Mesa: frames drawn by the real
// renderer, read back as PNGs, and clicks sent as SDL mouse events at a button's drawn place.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/GameModule.h"
#include "game/Names.h"
#include "game/content/LevelData.h"
#include "game/content/World.h"
#include "support/ScratchFolder.h"

namespace {

struct Rgba {
  int r, g, b;
};

/// A frame read back from the window, top row first as PNGs hold it.
struct Frame {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  Rgba At(int x, int yFromBottom) const {
    const unsigned char* p = pixels.get() + 4 * ((height - 1 - yFromBottom) * width + x);
    return {p[0], p[1], p[2]};
  }
  /// Share (0..1) of the pixels inside RECT for which TEST holds.
  double Share(const engine::PixelRect& rect, const std::function<bool(Rgba)>& test) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x, ++all)
        if (test(At(x, y))) ++hits;
    return all ? static_cast<double>(hits) / all : 0.0;
  }
};

class WindowScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void Open(std::string_view scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_FALSE(engine::InstallDesktopServices(engine, {folder.path(), {}}));
    game::RegisterGame(engine);
    game::RegisterTestScenes(engine);
    std::string error;
    host = engine::WindowHost::Create(
        engine, {kWidth, kHeight, false, std::nullopt, std::nullopt, folder.path().string(), true}, error);
    ASSERT_TRUE(host) << error;
    game::StartGame(engine, std::string(scene));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(host->Step());
  }
  Frame Capture() {
    const std::string path = (folder.path() / "frame.png").string();
    EXPECT_FALSE(engine.GetService<engine::Screen>()->RequestScreenshot(path));
    host->Step();
    Frame f;
    int channels = 0;
    f.pixels.reset(stbi_load(path.c_str(), &f.width, &f.height, &channels, 4));
    EXPECT_TRUE(f.pixels) << "no screenshot at " << path;
    return f;
  }
  engine::PixelRect RectOf(const std::string& path) {
    engine::GameObject* o = engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? engine::ScreenRectOf(*o, {kWidth, kHeight}) : engine::PixelRect{};
  }
  /// The pixel rectangle (origin bottom-left) round the points CORNERS, metres in the space
  /// of OBJECT, as CAMERA draws them, clipped to the window.
  engine::PixelRect ScreenBounds(const std::string& camera, const std::string& object,
                                 std::initializer_list<glm::vec3> corners) {
    const auto* view = engine.FindByPath(camera)->GetComponent<engine::Camera>();
    const engine::Transform& t = engine.FindByPath(object)->GetTransform();
    const glm::vec2 size(kWidth, kHeight);
    const glm::mat4 viewProj = view->ProjectionMatrix(size) * view->ViewMatrix();
    glm::vec2 lo(size), hi(0.0f);
    for (glm::vec3 c : corners)
      for (glm::vec3 p : {c, glm::vec3(-c.x, c.y, c.z)}) {
        const glm::vec4 clip = viewProj * glm::vec4(t.TransformPoint(p), 1.0f);
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
      }
    return {glm::clamp(lo, glm::vec2(0.0f), size), glm::clamp(hi, glm::vec2(0.0f), size)};
  }
  /// Mean of R + G + B (0..765) over RECT.
  static double Brightness(const Frame& f, const engine::PixelRect& rect) {
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x, ++n) {
        const Rgba c = f.At(x, y);
        sum += c.r + c.g + c.b;
      }
    return n ? sum / n : 0.0;
  }

  /// A press and release of the left button at PIXEL (origin bottom-left), a frame apart.
  void ClickAt(glm::vec2 pixel) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(pixel.x);
      e.button.y = kHeight - static_cast<int>(pixel.y);
      SDL_PushEvent(&e);
      Frames(1);
    }
  }

  /// Runs TEXT as a scenario script on the window host, with the game's commands.
  void RunScript(const std::string& text) {
    engine::ScenarioRunner runner;
    game::AddAllScenarioCommands(runner.Commands());
    std::string error;
    auto script = engine::ParseScript(text, "window test", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out;
    engine::ScenarioContext context(*host, out);
    engine::ScenarioOutcome outcome = runner.Run(*script, context);
    ASSERT_EQ(outcome.ExitCode(), 0) << outcome.message;
  }

  test_support::ScratchFolder folder;
  engine::Engine engine{1};
  std::unique_ptr<engine::WindowHost> host;
};

bool Bright(Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool RingYellow(Rgba c) { return c.r > 200 && c.g > 150 && c.b < 110; }

TEST_F(WindowScene, TheLevelStartShowsTheCountdownAndACheckpointRingAheadOfTheQuad) {
  Open(game::kLevelScene);
  Frames(30);
  Frame f = Capture();
  ASSERT_EQ(f.width, kWidth);
  EXPECT_GT(f.Share(RectOf("Canvas/timer"), Bright), 0.05) << "the countdown's digits are drawn";
  // Ahead of the quad is the upper half of the view, above the chassis in the middle.
  const engine::PixelRect ahead{{0.0f, kHeight * 0.55f}, {static_cast<float>(kWidth), static_cast<float>(kHeight)}};
  EXPECT_GT(f.Share(ahead, RingYellow), 0.001) << "a glowing ring stands ahead at the level start";
}

TEST_F(WindowScene, TheQuadIsDrawnInItsPaintAndItsHeadlightsLightTheGroundAhead) {
  Open(game::kLevelScene);
  Frames(2);
  // The red quad: its paint, the black of tyres and seat and the crate's wood all show.
  RunScript("profile set player int 3\nscene load demo\nframes 30\ntap Canvas/InstructionPanel/OkButton\nframes 30\n");
  const engine::PixelRect quad = ScreenBounds(
      "FollowCamera", "Quad3", {{0.7f, 0.0f, 1.15f}, {0.7f, 1.8f, -1.15f}, {0.7f, 0.0f, -1.15f}, {0.7f, 1.8f, 1.15f}});
  ASSERT_GT(quad.max.x - quad.min.x, 40.0f) << "the quad stands in view";
  Frame off = Capture();
  const auto red = [](Rgba c) { return c.r > 110 && c.r > 3 * c.g && c.r > 3 * c.b; };
  const auto dark = [](Rgba c) { return c.r + c.g + c.b < 90; };
  const auto wood = [](Rgba c) { return c.r > c.g + 20 && c.g > c.b + 20 && c.b < 120 && c.r < 230; };
  EXPECT_GT(off.Share(quad, red), 0.05) << "the bodywork shows its own paint";
  EXPECT_GT(off.Share(quad, dark), 0.05) << "tyres, seat and racks show dark";
  EXPECT_GT(off.Share(quad, wood), 0.01) << "the crate on the rack shows its wood";

  // Ground from 3 m to 10 m ahead of the nose, on the screen above the quad.
  const engine::PixelRect ahead = ScreenBounds("FollowCamera", "Quad3", {{1.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 11.0f}});
  ASSERT_GT(ahead.max.y - ahead.min.y, 10.0f) << "the ground ahead is in view";
  RunScript("key tap H\nframes 2\n");
  Frame on = Capture();
  EXPECT_GT(Brightness(on, ahead), Brightness(off, ahead) + 15.0) << "the headlights brighten the ground ahead";
}

TEST_F(WindowScene, AClickAtThePauseButtonsDrawnPlaceOpensThePauseMenu) {
  Open(game::kLevelScene);
  Frames(10);
  engine::PixelRect button = RectOf("Canvas/PauseBtn");
  ASSERT_FALSE(engine::IsShown(*engine.FindByPath("PauseMenu/Panel")));
  ClickAt((button.min + button.max) * 0.5f);
  Frames(2);
  EXPECT_TRUE(engine::IsShown(*engine.FindByPath("PauseMenu/Panel")));
  // Drawn as well: the dimmed backdrop darkens the bright meadow in the lower corners.
  Frame f = Capture();
  EXPECT_LT(f.At(640, 10).g, 120) << "the backdrop dims the scene under the pause menu";
}

TEST_F(WindowScene, TheWinPanelShowsWhenTheQuadReachesTheFinish) {
  Open(game::kLevelScene);
  Frames(10);
  RunScript("profile set LevelNumber int 5\nscene load demo\nframes 2\nteleport vehicle finish\nframes 5\n");
  ASSERT_TRUE(engine::IsShown(*engine.FindByPath("Canvas/WinPanel")));
  Frame f = Capture();
  const auto green = [](Rgba c) { return c.g > c.r + 40 && c.g > c.b + 40; };
  EXPECT_GT(f.Share(RectOf("Canvas/WinPanel"), green), 0.6) << "the green panel covers its part of the screen";
}

TEST_F(WindowScene, TheLevelListDrawsOnlyTheRowsInItsView) {
  Open(game::kMainMenuScene);
  Frames(2);
  // Seven open: the list opens a page down, level 1's row lifted past the view's top edge.
  RunScript(
      "profile set onlyone int 1\nprofile set LockNumber int 7\nset static endScreen.EndingBool true\n"
      "scene load MainMenu\nframes 5\n");
  const engine::PixelRect view = RectOf("MainMenu/Level/levels"), first = RectOf("MainMenu/Level/levels/Level1");
  ASSERT_GT(first.max.y, view.max.y + 60.0f) << "level 1 lies above the view";
  Frame f = Capture();
  const auto orange = [](Rgba c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 80; };
  const engine::PixelRect above{{first.min.x, view.max.y + 4.0f}, first.max};
  EXPECT_LT(f.Share(above, orange), 0.02) << "level 1's part outside the view is cut off";
  EXPECT_GT(f.Share(RectOf("MainMenu/Level/levels/Level7"), orange), 0.5) << "the open level in view is drawn";
}

// The top banner is a white strip across the top centre, over the game's UI, once its ad is in.
TEST_F(WindowScene, TheBannerStripShowsAtTheTopOnceItsAdLoaded) {
  Open("AdsTest");
  Frames(2);
  const auto paper = [](Rgba c) { return c.r > 240 && c.g > 240 && c.b > 240; };
  // 320×50 at 1.2 reference pixels a point, centred on the top edge.
  const engine::PixelRect strip{{460.0f, 664.0f}, {820.0f, 716.0f}};
  RunScript("call BannerViewController.LoadAd 0\nframes 1\n");
  EXPECT_LT(Capture().Share(strip, paper), 0.3) << "an empty view draws nothing";
  RunScript("wait 1.6\n");
  Frame f = Capture();
  EXPECT_GT(f.Share(strip, paper), 0.5) << "the banner's strip is drawn at the top";
  const engine::PixelRect below{{460.0f, 580.0f}, {820.0f, 650.0f}};
  EXPECT_LT(f.Share(below, paper), 0.3) << "and only there";
}

// A rewarded ad on the reward meter: a real click on its drawn close button closes it; before the
// countdown ends there is no reward, after it the meter pays the zone under the needle (3X).
struct CloseCase {
  const char* name;
  const char* waitBeforeClose;
  int coins;
  friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};
class RewardedTestAd : public WindowScene, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RewardedTestAd, PaysOnlyWhenClosedAfterItsCountdown) {
  Open(game::kEndingScene);
  RunScript(
      "set static Player.winlose 1\nwait 7\nneedle 0.2\nframes 1\n"
      "tap endScreen/Canvas/winpanel/Meter/RewardBtn\nframes 2\nexpect ads showing rewarded/high\n");
  Frame f = Capture();
  const auto navy = [](Rgba p) { return p.b > p.r + 10 && p.r < 40 && p.g < 50; };
  const engine::PixelRect band{{0.0f, 0.0f}, {static_cast<float>(kWidth), 100.0f}};
  EXPECT_GT(f.Share(band, navy), 0.8) << "the test ad covers the game";
  RunScript(GetParam().waitBeforeClose);
  ClickAt({kWidth - 60.0f, kHeight - 60.0f});
  RunScript("expect ads showing none\nframes 2\nprofile expect coins " + std::to_string(GetParam().coins) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Close, RewardedTestAd,
                         ::testing::Values(CloseCase{"Early", "wait 1\n", 0},
                                           CloseCase{"AfterCountdown", "wait 5.1\n", 4500}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two levels open: the menu asks for the store's rating dialog, drawn over it with five stars.
// Real clicks pick four stars and submit them.
TEST_F(WindowScene, TheRatingDialogTakesStarsAndSubmitFromRealClicks) {
  Open(game::kMainMenuScene);
  Frames(2);
  RunScript("profile set onlyone int 1\nprofile set LockNumber int 2\nscene load MainMenu\nwait 1\n");
  // Stars in a row through the dialog's middle, 84 pixels apart; Submit at the box's lower right.
  const auto star = [](int k) { return glm::vec2(640.0f + static_cast<float>(k - 2) * 84.0f, 350.0f); };
  ClickAt(star(3));
  Frame f = Capture();
  const auto gold = [](Rgba c) { return c.r > 220 && c.g > 160 && c.b < 80; };
  const auto around = [](glm::vec2 c) { return engine::PixelRect{c - glm::vec2(24.0f), c + glm::vec2(24.0f)}; };
  for (int k = 0; k < 4; ++k) EXPECT_GT(f.Share(around(star(k)), gold), 0.15) << "star " << k + 1 << " is lit";
  EXPECT_LT(f.Share(around(star(4)), gold), 0.02) << "the fifth is not";
  ClickAt({795.0f, 220.0f});
  EXPECT_TRUE(engine.GetLog().Contains("Review dialog closed with 4 of 5 stars (simulated)."));
}

// The reward meter's needle turns on its pivot: held in 2X it lies over the dial's left, held
// in 5X over its right, and a turned needle leaves its unturned upright place dark.
TEST_F(WindowScene, TheMeterNeedleTurnsOnTheDialToTheZoneItReads) {
  Open(game::kEndingScene);
  Frames(2);
  RunScript("set static Player.winlose 1\nwait 6\n");
  const engine::PixelRect upright = RectOf("endScreen/Canvas/winpanel/Meter/needle");
  const glm::vec2 pivot((upright.min.x + upright.max.x) * 0.5f, upright.min.y);
  const float length = upright.max.y - upright.min.y;
  // A small box along the needle's line at VALUE, inside the dial's dark middle.
  const auto along = [&](float value) {
    const float angle = 2.0f * std::asin(value);
    const glm::vec2 at = pivot + 0.45f * length * glm::vec2(-std::sin(angle), std::cos(angle));
    return engine::PixelRect{at - glm::vec2(4.0f), at + glm::vec2(4.0f)};
  };
  const auto needle = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  for (const float value : {0.6f, -0.6f}) {
    RunScript("needle " + std::to_string(value) + "\nframes 2\n");
    Frame f = Capture();
    EXPECT_GT(f.Share(along(value), needle), 0.3) << "the needle held at " << value << " lies along its angle";
    EXPECT_LT(f.Share(along(-value), needle), 0.05) << "and not along the mirrored one";
    EXPECT_LT(f.Share(along(0.0f), needle), 0.05) << "nor upright";
  }
}

// After a run the end screen's map is the ground seen from above, shaded from corner to corner
// with no gap to the panel below, with the path driven drawn over it in white.
TEST_F(WindowScene, TheRouteMapShowsTheGroundUnderThePathDriven) {
  Open(game::kLevelScene);
  Frames(2);
  RunScript(
      "profile set LevelNumber int 1\nscene load demo\nframes 30\nteleport vehicle checkpoint 1\nframes 30\n"
      "teleport vehicle finish\nwithin 12 scene expect Ending\nwait 5.5\n");
  Frame f = Capture();
  const engine::PixelRect map = RectOf("endScreen/Canvas/RunResult/RouteMap");
  const auto panel = [](Rgba c) { return c.r < 40 && c.g < 40 && c.b < 50; };
  const auto ground = [](Rgba c) { return c.g > 60 && c.g >= c.b; };
  EXPECT_LT(f.Share(map, panel), 0.02) << "the ground fills the map";
  EXPECT_GT(f.Share(map, ground), 0.6);
  EXPECT_GT(f.Share(map, Bright), 0.002) << "the path driven";
}

// Early in the launch scene the bar is mostly empty: its track shows the way still to go.
TEST_F(WindowScene, TheLoadingBarsTrackShowsBehindItsFill) {
  Open(game::kLaunchScene);
  Frames(3);
  Frame f = Capture();
  const engine::PixelRect bar = RectOf("LoadingScreen/fillImage");
  const engine::PixelRect rest{{(bar.min.x + bar.max.x) * 0.5f, bar.min.y + 4.0f},
                               {bar.max.x - 4.0f, bar.max.y - 4.0f}};
  const auto track = [](Rgba c) { return c.r > 40 && c.r < 90 && c.b > c.r; };
  EXPECT_GT(f.Share(rest, track), 0.9) << "the empty part of the bar is drawn";
}

TEST_F(WindowScene, TheSnowLevelShowsFallingFlakesThatGoWithTheSnowEffect) {
  Open(game::kLevelScene);
  Frames(2);
  RunScript("profile set Modes int 2\nprofile set LevelNumber int 0\nscene load demo\nframes 20\n");
  engine::GameObject* snow = engine.FindByPath("World/SnowParticle");
  ASSERT_TRUE(snow && snow->ActiveInHierarchy());
  Frame with = Capture();
  snow->SetActive(false);
  Frame without = Capture();
  // The quad stands still at the start, so the two frames differ by the flakes alone: small
  // spots whiter than the snowy ground and the pale sky behind them.
  int flakes = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgba a = with.At(x, y), b = without.At(x, y);
      if (Bright(a) && a.r + a.g + a.b > b.r + b.g + b.b + 30) ++flakes;
    }
  EXPECT_GT(flakes, 300) << "pixels whitened by snowflakes";
  EXPECT_LT(flakes, kWidth * kHeight / 20) << "flakes, not a white-out";
}

/// Luma (0..1) of a pixel as it reaches the eye.
double Luma(Rgba c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; }

/// How far a label stands out from what lies right round its letters: the mean luma of its
/// letters' own pixels (those that LIGHT and DARK, drawn with the label's fill white and then
/// black, tell apart) less that of the other pixels within 3 pixels of a letter, in LIGHT, inside
/// RECT. Negative when no letter is found.
double LetterContrast(const Frame& light, const Frame& dark, const engine::PixelRect& rect) {
  const int x0 = static_cast<int>(rect.min.x), y0 = static_cast<int>(rect.min.y);
  const int w = static_cast<int>(rect.max.x) - x0, h = static_cast<int>(rect.max.y) - y0;
  std::vector<char> letter(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      letter[y * w + x] = Luma(light.At(x0 + x, y0 + y)) - Luma(dark.At(x0 + x, y0 + y)) > 0.5;
  constexpr int kReach = 3;
  double letters = 0.0, round = 0.0;
  int nLetters = 0, nRound = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double luma = Luma(light.At(x0 + x, y0 + y));
      if (letter[y * w + x]) {
        letters += luma;
        ++nLetters;
        continue;
      }
      bool near = false;
      for (int dy = -kReach; dy <= kReach && !near; ++dy)
        for (int dx = -kReach; dx <= kReach && !near; ++dx)
          near = x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h && letter[(y + dy) * w + x + dx];
      if (near) {
        round += luma;
        ++nRound;
      }
    }
  if (nLetters == 0 || nRound == 0) return -1.0;
  return std::abs(letters / nLetters - round / nRound);
}

// Over the pale snow sky and the snowfield, the caption, the countdown, the checkpoint count, the
// distance and the speed keep a dark edge round their white letters.
TEST_F(WindowScene, TheHudTextStandsOutFromTheSnowLevelBehindIt) {
  Open(game::kLevelScene);
  Frames(2);
  RunScript(
      "profile set Modes int 2\nprofile set LevelNumber int 0\nscene load demo\nframes 30\n"
      "tap Canvas/InstructionPanel/OkButton\nframes 30\n");
  // Without the flakes, the two frames differ by the labels' fill alone.
  engine.FindByPath("World/SnowParticle")->SetActive(false);
  const char* labels[] = {"Canvas/levelNumb", "Canvas/timer",        "Canvas/RemainCk",
                          "Canvas/TotalCk",   "Canvas/distanceText", "Canvas/Speedometer/speedText"};
  const auto fill = [&](glm::vec4 colour) {
    for (const char* path : labels) engine.FindByPath(path)->GetComponent<engine::Text>()->colour = colour;
  };
  Frames(2);
  const Frame light = Capture();
  fill({0.0f, 0.0f, 0.0f, 1.0f});
  const Frame dark = Capture();
  fill({1.0f, 1.0f, 1.0f, 1.0f});
  for (const char* path : labels) {
    const double contrast = LetterContrast(light, dark, RectOf(path));
    EXPECT_GT(contrast, 0.45) << path << ": its letters and the pixels round them differ this much in luma";
  }
}

/// A 1 m crate floating a hand's width over a grey floor, seen from above and behind, under a
/// sun low in the west whose light falls towards +x: its shadow lies on the crate's +x side.
void BuildShadowStage(engine::Engine& e) {
  auto& floor = e.CreateObject("Floor");
  floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  auto& floorLook = floor.AddComponent<engine::MeshRenderer>();
  floorLook.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Box, {40.0f, 1.0f, 40.0f});
  floorLook.material.baseColour = {0.6f, 0.6f, 0.6f, 1.0f};

  auto& crate = e.CreateObject("Crate");
  crate.GetTransform().SetPosition({0.0f, 0.55f, 0.0f});
  engine::RigidbodySettings floating;
  floating.useGravity = false;
  crate.AddComponent<engine::Rigidbody>(floating);
  crate.AddComponent<engine::Collider>(engine::BoxShape{glm::vec3(1.0f)}, engine::ColliderSettings{});
  auto& crateLook = crate.AddComponent<engine::MeshRenderer>();
  crateLook.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Box);
  crateLook.material.baseColour = {0.8f, 0.3f, 0.2f, 1.0f};

  auto& sun = e.CreateObject("Sun");
  sun.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
  sun.AddComponent<engine::Light>().intensity = 1.75f;

  auto& eye = e.CreateObject("Eye");
  eye.GetTransform().SetPosition({0.0f, 7.0f, -4.0f});
  eye.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -7.0f, 4.0f)), glm::vec3(0, 1, 0)));
  eye.AddComponent<engine::Camera>().clear = engine::CameraClear::SolidColour;
}

TEST_F(WindowScene, EachPresetShadowsAMovingBodyItsOwnWay) {
  engine.GetScenes().Register("ShadowStage", BuildShadowStage);
  Open("ShadowStage");
  const auto& camera = *engine.FindByPath("Eye")->GetComponent<engine::Camera>();
  const glm::mat4 toClip = camera.ProjectionMatrix({kWidth, kHeight}) * camera.ViewMatrix();
  // Mean green (the floor is grey, the crate red) of the floor round world X, Z.
  const auto floorAt = [&](const Frame& f, float x, float z) {
    const glm::vec4 clip = toClip * glm::vec4(x, 0.0f, z, 1.0f);
    const int px = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
    const int py = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    int sum = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) sum += f.At(px + dx, py + dy).g;
    return sum / 49.0;
  };
  const struct {
    int level;
    const char* look;
    bool rimDark;     // the floor just round the crate is darker than the open floor
    bool sunSideLit;  // the floor on the crate's sun side is clearly brighter than on its far side
  } cases[] = {
      {1, "Low: no shadow", false, false},
      {2, "Medium: a soft blob all round", true, false},
      {3, "High: the shadow map's shadow on the far side", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.look);
    engine.GetService<engine::QualitySettings>()->SetQualityLevel(c.level);
    Frames(3);
    Frame f = Capture();
    const double open = floorAt(f, 3.0f, 0.0f), sunSide = floorAt(f, -0.62f, 0.0f), farSide = floorAt(f, 0.62f, 0.0f);
    EXPECT_EQ(farSide < open - 10.0, c.rimDark) << "far side " << farSide << ", open floor " << open;
    EXPECT_EQ(sunSide > farSide + 10.0, c.sunSideLit) << "sun side " << sunSide << ", far side " << farSide;
  }
}

/// The snowy ground, its rocks and trees under the snow sky, with checkpoint rings and the finish
/// arch ahead of a camera at the start: every look the renderer varies by material.
void BuildLookStage(engine::Engine& e) {
  const game::BuiltWorld w = game::BuildWorld(e);
  w.MountainEnv->SetActive(false);
  w.SnowEnv->SetActive(true);
  e.GetService<engine::RenderSettings>()->skyboxMaterial = w.skySnow;
  game::LevelData level;
  level.checkpoints = {{{0.0f, 14.0f}, 6.0f}, {{-7.0f, 28.0f}, 6.0f}, {{7.0f, 28.0f}, 6.0f}};
  level.finish = {{0.0f, 40.0f}, 10.0f};
  level.reveal = {{9.0f, 40.0f}};
  level.props = game::DefaultPropPlan(1);
  game::BuildLevel(e, &level, "Level", nullptr);
  auto& eye = e.CreateObject("Eye");
  eye.GetTransform().SetPosition({0.0f, game::GroundHeight(0.0f, 0.0f) + 3.0f, 0.0f});
  eye.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -0.12f, 1.0f)), glm::vec3(0, 1, 0)));
  eye.AddComponent<engine::Camera>();
}

TEST_F(WindowScene, ALevelLooksTheSameWithItsMaterialsRenamed) {
  engine.GetScenes().Register("LookStage", BuildLookStage);
  Open("LookStage");
  // High: the shadow map and per-pixel light as well; past the frames props take to settle.
  engine.GetService<engine::QualitySettings>()->SetQualityLevel(3);
  Frames(40);
  const Frame named = Capture();
  const engine::PixelRect all{{0.0f, 0.0f}, {static_cast<float>(kWidth), static_cast<float>(kHeight)}};
  ASSERT_GT(named.Share(all, RingYellow), 0.001) << "the checkpoint rings are in view";
  ASSERT_GT(named.Share(all, [](Rgba c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60; }), 0.0005)
      << "the finish arch is in view";

  int n = 0;
  for (engine::MeshRenderer* r : engine::RenderRegistryOf(engine).renderers.Items())
    r->material.name = "Look" + std::to_string(n++);
  // The game's own table follows its sky's new name.
  auto& settings = *engine.GetService<engine::RenderSettings>();
  settings.skyLooks["Sky0"] = settings.Sky();
  settings.skyboxMaterial = "Sky0";
  Frames(2);
  const Frame renamed = Capture();
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgba a = named.At(x, y), b = renamed.At(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differing, 0) << "pixels that changed with the names alone";
}

}  // namespace
