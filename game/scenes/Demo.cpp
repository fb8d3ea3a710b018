// Builds "demo" from the world, the level files and the quad tunings; objects are named after
// the fields that point to them, so paths read like the behaviours.
#include "game/scenes/Demo.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/content/LevelData.h"
#include "game/content/QuadBuilder.h"
#include "game/content/World.h"
#include "game/level/Game.h"
#include "game/level/OpenObj.h"
#include "game/level/Pause.h"
#include "game/level/Player.h"
#include "game/level/SpawnTruck.h"
#include "game/level/arrow.h"
#include "game/level/loser.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/DrivingControls.h"
#include "game/scenes/UiKit.h"
#include "game/vehicle/JSFollowCamera.h"
#include "game/vehicle/JSInputController.h"

namespace game {
namespace {

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kGreen{0.1f, 0.55f, 0.2f, 0.9f};
constexpr glm::vec4 kRed{0.6f, 0.1f, 0.1f, 0.9f};

/// The countdown, the caption, the checkpoint counters, the pause button and the panels a level
/// shows; the level's behaviours find them through their fields.
struct LevelUi {
  engine::Text* timer = nullptr;
  engine::Text* levelNumb = nullptr;
  engine::Text* RemainCk = nullptr;
  engine::Text* TotalCk = nullptr;
  engine::Text* Winfailtxt = nullptr;
  engine::GameObject* InstructionPanel = nullptr;
  engine::GameObject* WinPanel = nullptr;
  engine::GameObject* LosePanel = nullptr;
  engine::Canvas* loadingPanel = nullptr;
};

LevelUi BuildHud(engine::Engine& engine, Pause& pause) {
  LevelUi ui;
  auto& canvas = ui::Canvas(engine, "Canvas");
  ui.timer = &ui::Label(engine, canvas, "timer", {kTop, {0, -50}, {220, 70}}, "05:00", 48.0f);
  ui.levelNumb = &ui::Label(engine, canvas, "levelNumb", {kTopLeft, {160, -50}, {280, 60}}, "", 36.0f);
  ui.RemainCk = &ui::Label(engine, canvas, "RemainCk", {kTopLeft, {110, -110}, {80, 50}}, "0");
  ui::Label(engine, canvas, "Of", {kTopLeft, {160, -110}, {30, 50}}, "/");
  ui.TotalCk = &ui::Label(engine, canvas, "TotalCk", {kTopLeft, {210, -110}, {80, 50}}, "0");
  ui::Button(engine, canvas, "PauseBtn", {kTop, {260, -50}, {100, 70}}, "II", pause, &Pause::PauseBtn);

  auto& winfail = ui::Label(engine, canvas, "Winfailtxt", {kCentre, {0, 120}, {700, 140}}, "", 44.0f);
  winfail.Owner().SetActive(false);
  ui.Winfailtxt = &winfail;

  auto& instructions = ui::Panel(engine, canvas, "InstructionPanel", {kCentre, {0, 0}, {760, 360}});
  ui::Label(engine, instructions, "Text", {kCentre, {0, 50}, {700, 220}},
            "Drive through every checkpoint, or reach the finish, before the time runs out.\n"
            "Keep the box on the rack!");
  auto& closer = instructions.AddComponent<ClosePanel>();
  ui::Button(engine, instructions, "OkButton", {kCentre, {0, -120}, {200, 80}}, "OK", closer, &ClosePanel::Close);
  instructions.SetActive(false);
  ui.InstructionPanel = &instructions;

  ui.WinPanel = &ui::Panel(engine, canvas, "WinPanel", {kCentre, {0, 0}, {600, 260}}, kGreen);
  ui::Label(engine, *ui.WinPanel, "Text", {kCentre, {0, 0}, {560, 120}}, "LEVEL COMPLETE", 56.0f);
  ui.WinPanel->SetActive(false);
  ui.LosePanel = &ui::Panel(engine, canvas, "LosePanel", {kCentre, {0, 0}, {600, 260}}, kRed);
  ui::Label(engine, *ui.LosePanel, "Text", {kCentre, {0, 0}, {560, 120}}, "LEVEL FAILED", 56.0f);
  ui.LosePanel->SetActive(false);

  auto& loading = ui::Canvas(engine, "loadingPanel", false);
  loading.GetComponent<engine::Canvas>()->sortOrder = 10;
  auto& cover = ui::Panel(engine, loading, "Cover", {kCentre, {0, 0}, {1280, 720}}, {0.05f, 0.05f, 0.08f, 1.0f});
  ui::Label(engine, cover, "Text", {kCentre, {0, 0}, {600, 100}}, "LOADING...", 56.0f);
  ui.loadingPanel = loading.GetComponent<engine::Canvas>();
  return ui;
}

/// The pause menu: resume, restart, the menu, the paid skip, and a confirmed quit to the menu.
engine::Canvas& BuildPauseMenu(engine::Engine& engine, Pause& pause) {
  auto& menu = ui::Canvas(engine, "PauseMenu", false);
  menu.GetComponent<engine::Canvas>()->sortOrder = 5;
  auto& panel = ui::Panel(engine, menu, "Panel", {kCentre, {0, 0}, {640, 600}});
  ui::Label(engine, panel, "Title", {kTop, {0, -50}, {400, 70}}, "PAUSED", 52.0f);
  ui::Button(engine, panel, "ResumeBtn", {kTop, {0, -140}, {360, 70}}, "RESUME", pause, &Pause::ResumeBtn);
  ui::Button(engine, panel, "RestartBtn", {kTop, {0, -225}, {360, 70}}, "RESTART", pause, &Pause::RestartBtn);
  ui::Button(engine, panel, "MenuBtn", {kTop, {0, -310}, {360, 70}}, "MENU", pause, &Pause::MenuBtn);
  ui::Button(engine, panel, "SkipBtn", {kTop, {0, -395}, {360, 70}}, "SKIP LEVEL  2,500", pause, &Pause::SkipBtn);
  ui::Label(engine, panel, "QuitText", {kTop, {0, -470}, {400, 50}}, "QUIT TO MENU?", 30.0f);
  ui::Button(engine, panel, "YesBtn", {kTop, {-100, -540}, {160, 70}}, "YES", pause, &Pause::YesBtn);
  ui::Button(engine, panel, "NoBtn", {kTop, {100, -540}, {160, 70}}, "NO", pause, &Pause::NoBtn);
  return *menu.GetComponent<engine::Canvas>();
}

/// One quad: switched off, with the level's rules on its chassis and on its cargo volume.
engine::GameObject& BuildLevelQuad(engine::Engine& engine, const QuadTuning& tuning, int index, const LevelUi& ui,
                                   JSFollowCamera& camera, engine::AudioSource& cubeAudio) {
  const BuiltQuad quad = BuildQuad(engine, tuning, "Quad" + std::to_string(index));
  auto& player = quad.root->FindChild("Body")->AddComponent<Player>();
  player.JSPlayer = &camera;
  player.RemainCk = ui.RemainCk;
  player.TotalCk = ui.TotalCk;
  player.WinPanel = ui.WinPanel;
  player.LosePanel = ui.LosePanel;
  player.CubeAud = &cubeAudio;
  player.loadingPanel = ui.loadingPanel;
  quad.cargo->SetTag(std::string(kCargoTag));
  quad.cargoVolume->Owner().AddComponent<loser>().Winfailtxt = ui.Winfailtxt;
  quad.root->SetActive(false);
  return *quad.root;
}

}  // namespace

void BuildDemo(engine::Engine& engine) {
  const BuiltWorld world = BuildWorld(engine);

  auto& gameObject = engine.CreateObject("Game");
  auto& game = gameObject.AddComponent<Game>();
  auto& pauseObject = engine.CreateObject("Pause");
  auto& pause = pauseObject.AddComponent<Pause>();

  auto& levels = engine.CreateObject("Levels");
  for (int n = 1; n <= kLevelCount; ++n) {
    std::string error;
    const auto data = LoadLevel(LevelFile(n), error);
    if (!data) engine.GetLog().Error(error);
    const BuiltLevel level = BuildLevel(engine, data ? &*data : nullptr, "Level" + std::to_string(n), &levels);
    if (level.reveal) {
      auto& open = level.root->AddComponent<OpenObj>();
      open.NameObj = level.reveal;
      open.time = static_cast<int>(data->reveal.delay);
    }
    level.root->SetActive(false);
    game.level.push_back(level.root);
  }

  const LevelUi ui = BuildHud(engine, pause);
  pause.PauseMenu = &BuildPauseMenu(engine, pause);

  game.MountainEnv = world.MountainEnv;
  game.SnowEnv = world.SnowEnv;
  game.SnowParticle = world.SnowParticle;
  game.light1 = world.light1;
  game.light2 = world.light2;
  game.skyMountain = world.skyMountain;
  game.skySnow = world.skySnow;
  game.timer = ui.timer;
  game.levelNumb = ui.levelNumb;
  game.LosePanel = ui.LosePanel;
  game.loadingPanel = ui.loadingPanel;
  game.InstructionPanel = ui.InstructionPanel;

  auto& cameraObject = engine.CreateObject("FollowCamera");
  cameraObject.AddComponent<engine::Camera>();
  cameraObject.AddComponent<engine::AudioListener>();
  auto& camera = cameraObject.AddComponent<JSFollowCamera>();
  camera.offset = {0.0f, 2.5f, -6.0f};
  // A pointer low in the view, so its distances to the checkpoints are nearly the quad's.
  auto& pointer = engine.CreateObject("arrow", &cameraObject);
  pointer.GetTransform().SetLocalPosition({0.0f, -0.6f, 3.0f});
  pointer.AddComponent<arrow>();
  pointer.AddComponent<engine::MeshRenderer>().mesh =
      engine::Mesh::Primitive(engine::PrimitiveKind::Capsule, {0.15f, 0.8f, 0.15f});

  auto& cubeAudio = engine.CreateObject("CubeAud", &cameraObject).AddComponent<engine::AudioSource>();
  cubeAudio.playOnAwake = false;
  cubeAudio.clip = engine::ClipNamed(engine, "Checkpoint", 0.6);

  std::string error;
  const auto tunings = LoadQuadTunings(QuadTuningsFile(), error);
  if (!tunings) {
    engine.GetLog().Error(error);
    return;
  }
  auto& spawnObject = engine.CreateObject("SpawnTruck");
  spawnObject.GetTransform().SetPosition(world.start);
  spawnObject.GetTransform().SetRotation(
      glm::angleAxis(glm::radians(world.startHeadingDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
  auto& spawn = spawnObject.AddComponent<SpawnTruck>();
  for (std::size_t i = 0; i < tunings->size(); ++i) {
    spawn.Truck.push_back(&BuildLevelQuad(engine, (*tunings)[i], static_cast<int>(i), ui, camera, cubeAudio));
  }
  camera.Truck = spawn.Truck;

  auto& inputObject = engine.CreateObject("JSInputController");
  auto& input = inputObject.AddComponent<JSInputController>();
  auto& controls = ui::Canvas(engine, "Canvas", true, &inputObject);
  BuildDrivingButtons(engine, controls, input);
  input.cameras = {cameraObject.GetComponent<engine::Camera>()};
}

}  // namespace game
