// The level commands; each failure says what it expected and what it found.
#include "game/level/LevelScenarioCommands.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/CommandSupport.h"
#include "game/level/LevelQueries.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {
namespace {

using namespace engine::script;
using engine::Args;
using engine::CommandResult;
using engine::GameObject;
using engine::ScenarioContext;

/// metres below a volume's floor that its ground may lie and still hold the quad's chassis inside
constexpr float kGroundSearch = 0.3f;
/// metres below a floating volume's centre that the quad's root goes, so its chassis is inside
constexpr float kChassisDrop = 0.6f;
/// metres between the quad's centre line and a dropped cargo box
constexpr float kDropSide = 2.0f;

constexpr const char* kNoQuad = "expected an active quad (a JsVehicleController), found none";

// Works down through the children, since the cargo hangs below the quad and may have a body of its
// own.
void StopBodies(GameObject& object) {
  for (const auto& c : object.Components())
    if (auto* b = dynamic_cast<engine::Rigidbody*>(c.get()); b && b->IsLive()) {
      b->SetVelocity(glm::vec3(0.0f));
      b->SetAngularVelocity(glm::vec3(0.0f));
    }
  for (GameObject* child : object.Children()) StopBodies(*child);
}

// Keeps only the turn about the vertical axis, dropping pitch and roll: forward along +z gives 0
// degrees, along +x 90. The arguments are x then z because +z is the zero heading.
glm::quat Heading(const engine::Transform& t) {
  const glm::vec3 f = t.Forward();
  return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

/// Back on the rack: centred in the cargo volume's footprint, resting on its floor.
void ReloadCargo(GameObject& quad) {
  GameObject* cargo = CargoOf(quad);
  GameObject* volume = quad.FindChild("CargoVolume");
  // Without a box or a rack volume the cargo stays as it is, and the teleport still succeeds.
  if (!cargo || !volume) return;
  const glm::vec3 centre = volume->GetTransform().LocalPosition();
  const float floor = centre.y - VolumeHalfHeight(*volume);
  // Local coordinates, so the box follows the quad wherever it was put. With the volume's centre
  // at 0.8, its half height 0.3 and the box's 0.2, y is 0.5 + 0.2 + 0.005 = 0.705; the last 5 mm
  // keep the box from starting sunk into the floor.
  cargo->GetTransform().SetLocalPosition({centre.x, floor + VolumeHalfHeight(*cargo) + 0.005f, centre.z});
  cargo->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

/// The quad upright on the ground inside VOLUME, keeping its heading, its cargo on the rack and every body at rest.
void PlaceQuadIn(engine::Engine& engine, GameObject& quad, const GameObject& volume) {
  const glm::vec3 centre = VolumeCentre(volume);
  const float half = VolumeHalfHeight(volume);
  // Used when no ground is found. The drop never goes below the volume's floor: a half height of 2
  // gives 0.6, one of 0.4 gives 0.4.
  glm::vec3 at = centre - glm::vec3(0.0f, std::min(half, kChassisDrop), 0.0f);
  // Searches from the volume's top to 0.3 m under its floor: centre y 10 and half height 1.5 cover
  // 11.5 down to 8.2. The quad is ignored, or its own colliders could pass for ground.
  if (auto ground = GroundBelow(engine, centre + glm::vec3(0.0f, half, 0.0f), 2.0f * half + kGroundSearch, quad))
    at.y = *ground;
  engine::Transform& t = quad.GetTransform();
  t.SetRotation(Heading(t));
  t.SetPosition(at);
  ReloadCargo(quad);
  // Comes after the moves, so no speed from the old place is carried into the new one.
  StopBodies(quad);
}

// Shared frame of the commands that move things: without a quad it fails before anything is
// scheduled. The callback writes into a local by reference, so RunBetweenFrames has to finish it
// before returning. An empty result means success, a string is the failure text.
CommandResult WithQuad(ScenarioContext& c, const std::function<CommandResult(GameObject&)>& fn) {
  JsVehicleController* vehicle = ActiveQuad(c.GetEngine());
  if (!vehicle) return std::string(kNoQuad);
  CommandResult result;
  c.GetEngine().RunBetweenFrames([&] { result = fn(vehicle->Owner()); });
  return result;
}

/// Teleports the quad into the INDEX-th (0-based) active object tagged TAG.
CommandResult TeleportInto(ScenarioContext& c, std::string_view tag, std::size_t index, std::string_view what) {
  return WithQuad(c, [&](GameObject& quad) -> CommandResult {
    auto& engine = c.GetEngine();
    const auto volumes = engine.FindObjectsWithTag(tag);
    // Collected checkpoints are switched off, so the index counts those still active, not the
    // level's original ones.
    if (volumes.size() <= index)
      return fmt::format("expected at least {} active \"{}\" {}, found {}", index + 1, tag, what, volumes.size());
    PlaceQuadIn(engine, quad, *volumes[index]);
    return std::nullopt;
  });
}

void AddTeleports(engine::CommandTable& t) {
  t.Add({{"teleport", "vehicle", "checkpoint"},
         "N",
         1,
         1,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = NeedInteger(a, 0)) return e;
           // Zero has to stop here: the handler subtracts 1 and casts to an unsigned type, where
           // -1 would wrap to a huge index.
           if (*ParseInteger(a[0]) < 1) return "expected a checkpoint number from 1, found " + a[0];
           return std::nullopt;
         },
         [](ScenarioContext& c, const Args& a) {
           // The user counts from 1, the list from 0: checkpoint 3 is index 2.
           return TeleportInto(c, kCheckpointTag, static_cast<std::size_t>(*ParseInteger(a[0]) - 1), "checkpoints");
         }});
  t.Add({{"teleport", "vehicle", "finish"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) {
           return TeleportInto(c, kFinishTag, 0, "finish");
         }});
  t.Add({{"teleport", "vehicle", "outside"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) {
           // Being outside means being in the bounds volume, whose trigger Player takes as a loss.
           return TeleportInto(c, kBoundsTag, 0, "volume");
         }});
}

void AddCargo(engine::CommandTable& t) {
  t.Add({{"drop", "cargo"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) {
           return WithQuad(c, [&](GameObject& quad) -> CommandResult {
             GameObject* cargo = CargoOf(quad);
             if (!cargo) return fmt::format("expected a cargo box on {}, found none", quad.Name());
             const engine::Transform& q = quad.GetTransform();
             // Flattening the right vector keeps the drop 2 m away horizontally even when the quad
             // leans: (0.8, 0.6, 0) becomes (1, 0, 0), so a quad at x 10 drops its box at x 12.
             const glm::vec3 beside = q.Position() + glm::normalize(q.Right() * glm::vec3(1, 0, 1)) * kDropSide;
             const float half = VolumeHalfHeight(*cargo);
             float floor = beside.y;
             // Looks from 3 m above the quad's height to 3 m below it; if nothing is hit, the box
             // goes down at the quad's own height.
             if (auto ground = GroundBelow(c.GetEngine(), beside + glm::vec3(0.0f, 3.0f, 0.0f), 6.0f, quad))
               floor = *ground;
             cargo->GetTransform().SetRotation(Heading(q));
             cargo->GetTransform().SetPosition({beside.x, floor + half + 0.005f, beside.z});
             // Only the cargo is stopped; the quad keeps its motion.
             StopBodies(*cargo);
             return std::nullopt;
           });
         }});
}

}  // namespace

void AddLevelScenarioCommands(engine::CommandTable& t) {
  // Registers a lookup instead of a pointer, so no quad has to exist yet at this point.
  t.Names().Add("vehicle", [](engine::Engine& e) -> std::variant<GameObject*, std::string> {
    if (JsVehicleController* quad = ActiveQuad(e)) return &quad->Owner();
    return std::string("no active quad (an enabled JsVehicleController on an active object)");
  });
  AddTeleports(t);
  AddCargo(t);
  t.Add({{"expect", "checkpoints"},
         "N",
         1,
         1,
         [](const Args& a) { return NeedInteger(a, 0); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           // Signed, to compare with the parsed number; a negative N passes the argument check and
           // fails here.
           const long found = static_cast<long>(c.GetEngine().FindObjectsWithTag(kCheckpointTag).size());
           if (found == *ParseInteger(a[0])) return std::nullopt;
           return fmt::format("expected {} active \"cube\" checkpoints, found {}", a[0], found);
         }});
}

}  // namespace game
