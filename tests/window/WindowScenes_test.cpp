// The window as a player sees it, under SDL's offscreen driver on Mesa: frames drawn by the real
// renderer, read back as PNGs, and clicks sent as SDL mouse events at a button's drawn place.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/Services.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/ui/UiTree.h"
#include "game/GameModule.h"
#include "game/Names.h"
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
    ASSERT_FALSE(engine::InstallServices(engine, {folder.path(), {}}));
    game::RegisterGame(engine);
    game::RegisterTestScenes(engine);
    std::string error;
    host = engine::WindowHost::Create(engine, {kWidth, kHeight, false, std::nullopt, std::nullopt, folder.path().string(), true}, error);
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
    engine::AddPhysicsCommands(runner.Commands());
    game::AddScenarioCommands(runner.Commands());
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
  const engine::PixelRect quad = ScreenBounds("FollowCamera", "Quad3", {{0.7f, 0.0f, 1.15f}, {0.7f, 1.8f, -1.15f},
                                                                         {0.7f, 0.0f, -1.15f}, {0.7f, 1.8f, 1.15f}});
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
  RunScript("profile set onlyone int 1\nprofile set LockNumber int 7\nset static endScreen.EndingBool true\n"
            "scene load MainMenu\nframes 5\n");
  const engine::PixelRect view = RectOf("MainMenu/Level/levels"), first = RectOf("MainMenu/Level/levels/Level1");
  ASSERT_GT(first.max.y, view.max.y + 60.0f) << "level 1 lies above the view";
  Frame f = Capture();
  const auto orange = [](Rgba c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 80; };
  const engine::PixelRect above{{first.min.x, view.max.y + 4.0f}, first.max};
  EXPECT_LT(f.Share(above, orange), 0.02) << "level 1's part outside the view is cut off";
  EXPECT_GT(f.Share(RectOf("MainMenu/Level/levels/Level7"), orange), 0.5) << "the open level in view is drawn";
}

}  // namespace
