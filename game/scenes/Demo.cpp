// Builds "demo" from the world, the level files and the quad tunings; objects are named after
// the fields that point to them, so paths read like the behaviours.
#include "game/scenes/Demo.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneWiring.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/content/LevelData.h"
#include "game/content/MarkerShapes.h"
#include "game/content/QuadBuilder.h"
#include "game/content/World.h"
#include "game/level/Game.h"
#include "game/level/OpenObj.h"
#include "game/level/Pause.h"
#include "game/level/Player.h"
#include "game/level/RunRecorder.h"
#include "game/level/SpawnTruck.h"
#include "game/level/Speedometer.h"
#include "game/level/arrow.h"
#include "game/level/loser.h"
#include "game/profile/StoredRange.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/DrivingControls.h"
#include "game/scenes/PanelSwitch.h"
#include "game/scenes/UiKit.h"
#include "game/vehicle/JSFollowCamera.h"
#include "game/vehicle/JSInputController.h"

namespace game {
namespace {

constexpr glm::vec4 kGreen{0.1f, 0.55f, 0.2f, 0.9f};
constexpr glm::vec4 kRed{0.6f, 0.1f, 0.1f, 0.9f};
/// Above the driving buttons' canvas, so the level's panels cover them; the pause menu and the
/// loading cover lie above both.
constexpr int kHudLayer = 1;
constexpr int kPauseLayer = 5;
constexpr int kLoadingLayer = 10;

/// reference pixels of dark edge round the HUD's letters, so they read over bright sky, snow and rings
constexpr float kHudOutline = 2.5f;
constexpr glm::vec4 kHudOutlineColour{0.0f, 0.0f, 0.0f, 0.9f};

/// Gives the labels NAMES of PARENT the HUD's dark edge.
void Outline(engine::GameObject& parent, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    engine::Text& label = ui::LabelAt(parent, name);
    label.outlineColour = kHudOutlineColour;
    label.outlineWidth = kHudOutline;
  }
}

/// The speed as a large number with the gear beside it, bottom centre, between the thumbs'
/// buttons in the bottom corners.
void BuildSpeedometer(engine::Engine& engine, engine::GameObject& canvas) {
  auto& speedometer = engine.CreateObject("Speedometer", &canvas);
  speedometer.AddComponent<engine::UiRect>(ui::kBottom, glm::vec2(0, 70), glm::vec2(320, 120));
  ui::Rows(engine, speedometer,
           {
               {"speedText", {ui::kCentre, {-50, 15}, {200, 90}}, "0", std::nullopt, 80},
               {"speedUnit", {ui::kCentre, {-50, -42}, {200, 30}}, "km/h", std::nullopt, 24},
               {"gearText", {ui::kCentre, {90, 15}, {80, 90}}, "1", std::nullopt, 64},
               {"gearUnit", {ui::kCentre, {90, -42}, {80, 30}}, "GEAR", std::nullopt, 20},
           });
  Outline(speedometer, {"speedText", "speedUnit", "gearText", "gearUnit"});
  engine::WireByName(speedometer.AddComponent<Speedometer>(), speedometer);
}

/// A result panel in the middle of the screen, with its one line of text.
engine::GameObject& ResultPanel(engine::Engine& engine, engine::GameObject& canvas, const char* name, glm::vec4 colour,
                                const char* text) {
  auto& panel = ui::Panel(engine, canvas, name, {ui::kCentre, {0, 0}, {600, 260}}, colour);
  ui::Rows(engine, panel, {{"Text", {ui::kCentre, {0, 0}, {560, 120}}, text, std::nullopt, 56}});
  panel.SetActive(false);
  return panel;
}

/// The level's goal, then every key and the gamepad's buttons in two columns, and OK. Below the
/// countdown, so the time left stays in view.
void BuildInstructions(engine::Engine& engine, engine::GameObject& canvas) {
  auto& instructions = ui::Panel(engine, canvas, "InstructionPanel", {ui::kCentre, {0, -60}, {1120, 490}});
  auto& closer = instructions.AddComponent<ClosePanel>();
  ui::Rows(engine, instructions,
           {
               {"Text",
                {ui::kTop, {0, -55}, {1060, 80}},
                "Drive through every checkpoint, or reach the finish, before the time runs out.\n"
                "Keep the box on the rack!",
                std::nullopt,
                28},
               {"KeysTitle", {ui::kTopLeft, {290, -130}, {500, 40}}, "KEYBOARD", std::nullopt, 26},
               {"Keys",
                {ui::kTopLeft, {290, -270}, {500, 230}},
                "W or Up: throttle\n"
                "S or Down: brake, then reverse\n"
                "A, D or Left, Right: steer\n"
                "Space: handbrake\n"
                "H: headlights    E: extra lights\n"
                "T: signal lights    P: siren\n"
                "Escape: pause    F11: full screen\n"
                "F3: fps    F12: screenshot",
                std::nullopt,
                22},
               {"PadTitle", {ui::kTopRight, {-290, -130}, {500, 40}}, "GAMEPAD", std::nullopt, 26},
               {"Pad",
                {ui::kTopRight, {-290, -270}, {500, 230}},
                "Right trigger: throttle\n"
                "Left trigger: brake, then reverse\n"
                "Left stick or d-pad: steer\n"
                "Right shoulder: handbrake\n"
                "A: headlights    Y: extra lights\n"
                "X: signal lights    B: siren\n"
                "Start: pause",
                std::nullopt,
                22},
               {"OkButton", {ui::kBottom, {0, 55}, {220, 80}}, "OK", ui::Op(closer, &ClosePanel::Close)},
           });
  for (const char* column : {"Keys", "Pad"})
    ui::LabelAt(instructions, column).alignment = engine::TextAlignment::UpperLeft;
  for (const char* title : {"KeysTitle", "PadTitle"})
    ui::LabelAt(instructions, title).alignment = engine::TextAlignment::MiddleLeft;
  instructions.SetActive(false);
}

/// The countdown, the caption, the checkpoint counters, the pause button and the panels a level
/// shows; the level's behaviours find them by the names of their fields.
void BuildHud(engine::Engine& engine, Pause& pause) {
  auto& canvas = ui::Canvas(engine, "Canvas", true, kHudLayer);
  // The top-left corner holds the caption and the checkpoint count, the top-right corner the
  // pause button (see BuildDrivingButtons); the top centre is the banner's, so the countdown
  // sits just below it.
  ui::Rows(engine, canvas,
           {
               {"levelNumb", {ui::kTopLeft, {170, -45}, {300, 60}}, "", std::nullopt, 36},
               {"RemainCk", {ui::kTopLeft, {110, -105}, {80, 50}}, "0"},
               {"Of", {ui::kTopLeft, {160, -105}, {30, 50}}, "/"},
               {"TotalCk", {ui::kTopLeft, {210, -105}, {80, 50}}, "0"},
               {"timer", {ui::kTop, {0, -130}, {220, 70}}, "05:00", std::nullopt, 48},
               {"PauseBtn", {ui::kTopRight, {-60, -55}, {90, 90}}, "II", ui::Op(pause, &Pause::PauseBtn), 40},
               {"Winfailtxt", {ui::kCentre, {0, 190}, {900, 100}}, "", std::nullopt, 44},
               // Beside the pointer, which floats low in the middle of the view.
               {"distanceText", {ui::kCentre, {150, -125}, {140, 44}}, "", std::nullopt, 30},
           });
  Outline(canvas, {"levelNumb", "RemainCk", "Of", "TotalCk", "timer", "Winfailtxt", "distanceText"});
  ui::LabelAt(canvas, "Winfailtxt").Owner().SetActive(false);

  BuildSpeedometer(engine, canvas);
  BuildInstructions(engine, canvas);

  ResultPanel(engine, canvas, "WinPanel", kGreen, "LEVEL COMPLETE");
  ResultPanel(engine, canvas, "LosePanel", kRed, "LEVEL FAILED");

  auto& loading = ui::Canvas(engine, "loadingPanel", false, kLoadingLayer);
  auto& cover = ui::Cover(engine, loading, "Cover", {0.05f, 0.05f, 0.08f, 1.0f});
  ui::Rows(engine, cover, {{"Text", {ui::kCentre, {0, 0}, {600, 100}}, "LOADING...", std::nullopt, 56}});
}

/// The pause menu over a dimmed screen: resume, restart, the menu, the paid skip, and a quit to
/// the menu that asks first. The question stays away until QUIT; NO resumes and puts it away.
engine::Canvas& BuildPauseMenu(engine::Engine& engine, Pause& pause) {
  auto& menu = ui::Canvas(engine, "PauseMenu", false, kPauseLayer);
  ui::Cover(engine, menu, "Backdrop");
  auto& panel = ui::Panel(engine, menu, "Panel", {ui::kCentre, {0, 0}, {640, 560}});
  constexpr glm::vec2 kWide{360, 70};
  constexpr glm::vec2 kNarrow{160, 70};
  auto& askQuit = panel.AddComponent<PanelSwitch>();
  ui::Rows(engine, panel,
           {
               {"Title", {ui::kTop, {0, -50}, {400, 70}}, "PAUSED", std::nullopt, 52},
               {"ResumeBtn", {ui::kTop, {0, -140}, kWide}, "RESUME", ui::Op(pause, &Pause::ResumeBtn)},
               {"RestartBtn", {ui::kTop, {0, -225}, kWide}, "RESTART", ui::Op(pause, &Pause::RestartBtn)},
               {"MenuBtn", {ui::kTop, {0, -310}, kWide}, "MENU", ui::Op(pause, &Pause::MenuBtn)},
               {"SkipBtn", {ui::kTop, {0, -395}, kWide}, "SKIP LEVEL  2,500", ui::Op(pause, &Pause::SkipBtn)},
               {"QuitBtn", {ui::kTop, {0, -480}, kWide}, "QUIT", ui::Op(askQuit, &PanelSwitch::Switch)},
           });
  auto& confirm = ui::Cover(engine, panel, "QuitConfirm");
  auto& closer = confirm.AddComponent<ClosePanel>();
  ui::Panel(engine, confirm, "Box", {ui::kCentre, {0, 0}, {520, 260}}, {0.08f, 0.08f, 0.1f, 0.95f});
  ui::Rows(engine, confirm,
           {
               {"QuitText", {ui::kCentre, {0, 50}, {440, 60}}, "QUIT TO MENU?", std::nullopt, 36},
               {"YesBtn", {ui::kCentre, {-120, -50}, kNarrow}, "YES", ui::Op(pause, &Pause::YesBtn)},
               {"NoBtn", {ui::kCentre, {120, -50}, kNarrow}, "NO", ui::Op(pause, &Pause::NoBtn)},
           });
  confirm.FindChild("NoBtn")->GetComponent<engine::Button>()->Bind(closer, &ClosePanel::Close);
  confirm.SetActive(false);
  askQuit.show = &confirm;
  pause.skipButton = panel.FindChild("SkipBtn");
  return *menu.GetComponent<engine::Canvas>();
}

/// One quad: switched off, with the level's rules on its chassis and on its cargo volume, wired
/// to the HUD and the camera among the scene's roots SCENE.
engine::GameObject& BuildLevelQuad(engine::Engine& engine, const QuadEntry& entry, int index,
                                   std::span<engine::GameObject* const> scene, JSFollowCamera& camera) {
  const BuiltQuad quad = BuildQuad(engine, entry, "Quad" + std::to_string(index));
  auto& player = quad.root->FindChild("Body")->AddComponent<Player>();
  player.JSPlayer = &camera;
  engine::WireByName(player, scene);
  quad.cargo->SetTag(std::string(kCargoTag));
  engine::WireByName(quad.cargoVolume->Owner().AddComponent<loser>(), scene);
  quad.root->SetActive(false);
  return *quad.root;
}

}  // namespace

void BuildDemo(engine::Engine& engine) {
  const BuiltWorld world = BuildWorld(engine);

  auto& gameObject = engine.CreateObject("Game");
  auto& game = gameObject.AddComponent<Game>();
  gameObject.AddComponent<RunRecorder>();
  auto& pauseObject = engine.CreateObject("Pause");
  auto& pause = pauseObject.AddComponent<Pause>();

  // The start object stands at the chosen level's start; the free modes keep the world's.
  const int chosen = ReadInRange(engine, StoredRanges::LevelNumber);
  glm::vec3 start = world.start;
  float heading = world.startHeadingDegrees;
  auto& levels = engine.CreateObject("Levels");
  for (int n = 1; n <= kLevelCount; ++n) {
    std::string error;
    const auto data = LoadLevel(LevelFile(n), error);
    if (!data) engine.GetLog().Error(error);
    if (data && n == chosen) {
      start = SpawnPoint(data->start.position);
      heading = data->start.heading;
    }
    const BuiltLevel level = BuildLevel(engine, data ? &*data : nullptr, "Level" + std::to_string(n), &levels);
    if (level.reveal) {
      auto& open = level.root->AddComponent<OpenObj>();
      open.NameObj = level.reveal;
      open.time = static_cast<int>(data->reveal.delay);
    }
    level.root->SetActive(false);
    game.level.push_back(level.root);
  }

  BuildHud(engine, pause);
  BuildPauseMenu(engine, pause);
  game.skyMountain = world.skyMountain;
  game.skySnow = world.skySnow;

  auto& cameraObject = engine.CreateObject("FollowCamera");
  cameraObject.AddComponent<engine::Camera>();
  cameraObject.AddComponent<engine::AudioListener>();
  auto& camera = cameraObject.AddComponent<JSFollowCamera>();
  UseChaseSettings(camera);
  // A pointer low in the view, so its distances to the checkpoints are nearly the quad's.
  auto& pointer = engine.CreateObject("arrow", &cameraObject);
  pointer.GetTransform().SetLocalPosition({0.0f, -0.6f, 3.0f});
  pointer.AddComponent<arrow>().distanceText = &ui::LabelAt(*engine.FindByPath("Canvas"), "distanceText");
  auto& pointerLook = pointer.AddComponent<engine::MeshRenderer>();
  pointerLook.mesh = engine::Mesh::Shaped(PointerArrow());
  pointerLook.material.baseColour = {1.0f, 0.45f, 0.1f, 1.0f};
  pointerLook.material.emissive = {0.35f, 0.12f, 0.0f};
  // It floats before the camera as a sign, not a thing in the world: no shadow on the ground.
  pointerLook.castShadows = false;

  auto& cubeAudio = engine.CreateObject("CubeAud", &cameraObject).AddComponent<engine::AudioSource>();
  cubeAudio.playOnAwake = false;
  cubeAudio.clip = engine::ClipNamed(engine, "Checkpoint", 0.6);

  // The level's behaviours find the world, the HUD, the menus and the camera by their fields' names.
  const std::vector<engine::GameObject*> scene = engine.RootObjects();
  engine::WireByName(game, scene);
  engine::WireByName(pause, scene);

  const auto quads = LoadShippedQuads(engine);
  if (!quads) return;
  auto& spawnObject = engine.CreateObject("SpawnTruck");
  spawnObject.GetTransform().SetPosition(start);
  spawnObject.GetTransform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)));
  auto& spawn = spawnObject.AddComponent<SpawnTruck>();
  for (std::size_t i = 0; i < quads->size(); ++i)
    spawn.Truck.push_back(&BuildLevelQuad(engine, (*quads)[i], static_cast<int>(i), scene, camera));
  // The camera follows each quad's look-ahead point, so it looks into the quad's turns.
  for (const engine::Ref<engine::GameObject>& quad : spawn.Truck)
    camera.Truck.push_back(quad->FindChild(kLookAheadName));

  auto& inputObject = engine.CreateObject("JSInputController");
  auto& input = inputObject.AddComponent<JSInputController>();
  auto& controls = ui::Canvas(engine, "Canvas", true, 0, &inputObject);
  BuildDrivingButtons(engine, controls, input);
  input.cameras = {cameraObject.GetComponent<engine::Camera>()};
}

}  // namespace game
