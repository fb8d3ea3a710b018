// The window as a player sees it, under SDL's offscreen driver on Mesa: frames drawn by the real
// renderer, read back as PNGs, and clicks sent as SDL mouse events at a button's drawn place.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/Services.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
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

}  // namespace
