// The test track's objects, from a table of static features and the five shipped quads.
#include "game/scenes/TestTrack.h"

#include <cmath>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/Names.h"
#include "game/content/QuadBuilder.h"
#include "game/content/Surfaces.h"
#include "game/level/SpawnTruck.h"
#include "game/profile/StoredRange.h"
#include "game/scenes/DrivingControls.h"
#include "game/scenes/UiKit.h"
#include "game/vehicle/CameraGroundClearance.h"
#include "game/vehicle/JSCameraSwitcher.h"
#include "game/vehicle/JSDoorMechanic.h"
#include "game/vehicle/JSExitApplication.h"
#include "game/vehicle/JSFollowCamera.h"
#include "game/vehicle/JSInputController.h"
#include "game/vehicle/JSOrbitCamera.h"

namespace game {
namespace {

/// A static box of the track.
struct Feature {
  const char* name;
  glm::vec3 centre;   ///< metres, world
  glm::vec3 size;     ///< metres, full extents before the tilt
  float tiltDegrees;  ///< about z (the slope) or x (the ramp), per `tiltAboutX`
  bool tiltAboutX;
  Surface ground;  ///< its kind of ground: the tyres' grip on it, its dust and rolling sound
  glm::vec4 colour;
};

// Tops sit at y = 0 unless tilted or raised; the main ground ends at x = 60 so that every
// feature lies beyond it.
const Feature kFeatures[] = {
    {"Ground", {0.0f, -0.5f, 100.0f}, {120.0f, 1.0f, 340.0f}, 0.0f, false, Surface::Dirt, {0.45f, 0.5f, 0.3f, 1.0f}},
    {"FarGround",
     {130.0f, -0.5f, 100.0f},
     {140.0f, 1.0f, 340.0f},
     0.0f,
     false,
     Surface::Dirt,
     {0.5f, 0.45f, 0.3f, 1.0f}},
    // 12° over 30 m, rising towards +x from its foot at x = 70.
    {"Slope", {84.78f, 2.63f, 20.0f}, {30.0f, 1.0f, 30.0f}, 12.0f, false, Surface::Dirt, {0.55f, 0.5f, 0.35f, 1.0f}},
    // 25° across the way, rising towards +x from its foot at x = 145: a quad driven along z
    // on it leans on its downhill wheels.
    {"SideSlope",
     {158.81f, 5.89f, 80.0f},
     {30.0f, 1.0f, 80.0f},
     25.0f,
     false,
     Surface::Dirt,
     {0.5f, 0.5f, 0.35f, 1.0f}},
    // Ice: raised 5 cm so its surface, not the ground's, is the one the wheels find.
    {"IcePatch", {85.0f, 0.0f, 80.0f}, {20.0f, 0.1f, 40.0f}, 0.0f, false, Surface::Ice, {0.8f, 0.9f, 1.0f, 1.0f}},
    // Mud, raised as the ice is, on the far ground's next stretch.
    {"MudPatch", {85.0f, 0.0f, 150.0f}, {20.0f, 0.1f, 40.0f}, 0.0f, false, Surface::Mud, {0.3f, 0.21f, 0.13f, 1.0f}},
    // 15° kicker facing +z, its lip 1.3 m up.
    {"Ramp", {120.0f, 0.14f, 140.0f}, {6.0f, 1.0f, 5.0f}, -15.0f, true, Surface::Dirt, {0.4f, 0.3f, 0.2f, 1.0f}},
    // 15° over 2 m to a lip 0.52 m up at z = 142.84, 0.8 m wide: under the left wheels alone
    // of a quad driven along z at x = 105, it lifts that side at a walk and throws it at speed.
    {"SideRamp", {104.45f, -0.224f, 142.0f}, {0.8f, 1.0f, 2.0f}, -15.0f, true, Surface::Dirt, {0.4f, 0.3f, 0.2f, 1.0f}},
    {"WallNorth", {130.0f, 1.0f, 200.0f}, {60.0f, 2.0f, 1.0f}, 0.0f, false, Surface::Unnamed, {0.6f, 0.6f, 0.6f, 1.0f}},
    {"WallEast", {190.0f, 1.0f, 100.0f}, {1.0f, 2.0f, 200.0f}, 0.0f, false, Surface::Unnamed, {0.6f, 0.6f, 0.6f, 1.0f}},
    // A 6 m shed, its front facing the start (−x) with a 3 m by 2.5 m doorway, a 1 m by 2.1 m
    // back door, between the slope and the ramp.
    {"ShedFrontLeft",
     {117.0f, 1.5f, 27.75f},
     {0.2f, 3.0f, 1.5f},
     0.0f,
     false,
     Surface::Unnamed,
     {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedFrontRight",
     {117.0f, 1.5f, 32.25f},
     {0.2f, 3.0f, 1.5f},
     0.0f,
     false,
     Surface::Unnamed,
     {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedFrontTop",
     {117.0f, 2.75f, 30.0f},
     {0.2f, 0.5f, 3.0f},
     0.0f,
     false,
     Surface::Unnamed,
     {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedBackLeft",
     {123.0f, 1.5f, 28.25f},
     {0.2f, 3.0f, 2.5f},
     0.0f,
     false,
     Surface::Unnamed,
     {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedBackRight",
     {123.0f, 1.5f, 31.75f},
     {0.2f, 3.0f, 2.5f},
     0.0f,
     false,
     Surface::Unnamed,
     {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedBackTop",
     {123.0f, 2.55f, 30.0f},
     {0.2f, 0.9f, 1.0f},
     0.0f,
     false,
     Surface::Unnamed,
     {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedLeft", {120.0f, 1.5f, 27.0f}, {6.0f, 3.0f, 0.2f}, 0.0f, false, Surface::Unnamed, {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedRight", {120.0f, 1.5f, 33.0f}, {6.0f, 3.0f, 0.2f}, 0.0f, false, Surface::Unnamed, {0.5f, 0.35f, 0.25f, 1.0f}},
    {"ShedRoof", {120.0f, 3.1f, 30.0f}, {6.4f, 0.2f, 6.4f}, 0.0f, false, Surface::Unnamed, {0.35f, 0.3f, 0.3f, 1.0f}},
};

/// The shed's two doors: the front one on a click, the back one on its key.
void BuildShedDoors(engine::Engine& engine, engine::GameObject& track) {
  // Hinged on the doorway's left jamb, the front door swings out towards the start.
  auto& front = engine.CreateObject("ShedDoor", &track);
  front.GetTransform().SetPosition({116.85f, 0.0f, 28.5f});
  BuildHingedDoor(engine, front, {0.1f, 2.5f, 3.0f}, {0.0f, 1.0f, 0.0f}, -100.0f, "ShedDoorOpen", "ShedDoorClose");

  // Facing +z, a positive angle turns the back door out of the shed (+x).
  auto& back = engine.CreateObject("ShedBackDoor", &track);
  back.GetTransform().SetPosition({123.0f, 0.0f, 29.5f});
  auto& panel = engine.CreateObject("Panel", &back);
  panel.GetTransform().SetLocalPosition({0.0f, 1.05f, 0.5f});
  panel.AddComponent<engine::Collider>(engine::BoxShape{{0.08f, 2.1f, 1.0f}});
  auto& look = panel.AddComponent<engine::MeshRenderer>();
  look.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Box, {0.08f, 2.1f, 1.0f});
  look.material.baseColour = {0.45f, 0.3f, 0.15f, 1.0f};
  auto& mechanic = back.AddComponent<JSDoorMechanic>();
  mechanic.toggleKey = "F";
  mechanic.openSound = &BuildSound(engine, back, "openSound", "ShedDoorOpen", 0.6);
  mechanic.closeSound = &BuildSound(engine, back, "closeSound", "ShedDoorClose", 0.5);
}

void BuildFeature(engine::Engine& engine, engine::GameObject& parent, const Feature& f) {
  auto& o = engine.CreateObject(f.name, &parent);
  o.GetTransform().SetPosition(f.centre);
  const glm::vec3 axis = f.tiltAboutX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  o.GetTransform().SetRotation(glm::angleAxis(glm::radians(f.tiltDegrees), axis));
  o.AddComponent<engine::Collider>(engine::BoxShape{f.size}, GroundSettings(f.ground));
  auto& mesh = o.AddComponent<engine::MeshRenderer>();
  mesh.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Box, f.size);
  mesh.material.baseColour = f.colour;
}

engine::Camera& BuildCamera(engine::Engine& engine, const char* name, glm::vec3 position, bool on) {
  auto& o = engine.CreateObject(name);
  o.GetTransform().SetPosition(position);
  auto& camera = o.AddComponent<engine::Camera>();
  camera.SetEnabled(on);
  o.AddComponent<engine::AudioListener>().SetEnabled(on);
  return camera;
}

}  // namespace

void BuildTestTrack(engine::Engine& engine) {
  auto& track = engine.CreateObject("Track");
  for (const Feature& f : kFeatures) BuildFeature(engine, track, f);
  BuildShedDoors(engine, track);

  const auto quads = LoadShippedQuads(engine);
  if (!quads) return;

  auto& spawnObject = engine.CreateObject("SpawnTruck");
  auto& spawn = spawnObject.AddComponent<SpawnTruck>();
  for (std::size_t i = 0; i < quads->size(); ++i) {
    engine::GameObject& quad = *BuildQuad(engine, (*quads)[i], "Quad" + std::to_string(i)).root;
    quad.SetActive(false);
    spawn.Truck.push_back(&quad);
  }

  auto& inputObject = engine.CreateObject("JSInputController");
  auto& input = inputObject.AddComponent<JSInputController>();
  auto& canvas = ui::Canvas(engine, "Canvas", true, 0, &inputObject);
  BuildDrivingButtons(engine, canvas, input);

  engine::Camera& followCamera = BuildCamera(engine, "FollowCamera", {0.0f, 2.5f, -6.5f}, true);
  auto& follow = followCamera.Owner().AddComponent<JSFollowCamera>();
  UseChaseSettings(follow);
  // The camera follows each quad's look-ahead point, so it looks into the quad's turns.
  for (const engine::Ref<engine::GameObject>& quad : spawn.Truck)
    follow.Truck.push_back(quad->FindChild(kLookAheadName));

  engine::Camera& orbitCamera = BuildCamera(engine, "OrbitCamera", {0.0f, 6.0f, -8.0f}, false);
  auto& orbit = orbitCamera.Owner().AddComponent<JSOrbitCamera>();
  // The orbit camera has no profile lookup of its own: it circles the quad the start switches on.
  const int player = ReadInRange(engine, StoredRanges::player);
  orbit.target = spawn.Truck[static_cast<std::size_t>(player)];
  auto& clearance = orbitCamera.Owner().AddComponent<CameraGroundClearance>();
  clearance.target = orbit.target;
  input.cameras = {&followCamera, &orbitCamera};

  auto& switcherObject = engine.CreateObject("JSCameraSwitcher");
  auto& switcher = switcherObject.AddComponent<JSCameraSwitcher>();
  switcher.inputController = &input;
  // The top-left corner, which the driving buttons leave to the scene.
  ui::Button(engine, canvas, "CameraButton", {ui::kTopLeft, {80, -80}, {100, 100}}, "CAM",
             ui::Op(switcher, &JSCameraSwitcher::SwitchCamera));

  engine.CreateObject("JSExitApplication").AddComponent<JSExitApplication>();
}

SlabStand BuildTestSlab(engine::Engine& engine, float degrees, float x, float z, float heading) {
  const glm::quat tilt = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
  const glm::vec3 top{x, 10.0f * std::sin(glm::radians(degrees)) + 0.05f, z};
  auto& slab = engine.CreateObject("Slab");
  slab.GetTransform().SetPosition(top - tilt * glm::vec3(0.0f, 0.5f, 0.0f));
  slab.GetTransform().SetRotation(tilt);
  slab.AddComponent<engine::Collider>(engine::BoxShape{{20.0f, 1.0f, 20.0f}});
  return {top + tilt * glm::vec3(0.0f, 0.3f, 0.0f), tilt * glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0))};
}

}  // namespace game
