// The set reuses the level's world and trail builders, so the menu shows the ground the player drives.
#include "game/scenes/MenuSet.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/LevelData.h"
#include "game/content/QuadModel.h"
#include "game/content/TrailLine.h"
#include "game/content/TrailMesh.h"
#include "game/content/Trailside.h"
#include "game/content/World.h"

namespace game {
namespace {

/// metres along the first level's trail where the quad stands parked
constexpr std::size_t kParkedAlong = 14;
/// metres the menu's camera sees
constexpr float kMenuDrawDistance = 260.0f;
/// metres across and high: the turntable the garage's quad turns on
constexpr glm::vec3 kPlinthSize{3.4f, 0.08f, 3.4f};

/// The first level's track and what stands by it, drawn only; where along it the stand goes and
/// its heading in degrees about y. With no level file the stand keeps the world's start.
void BuildTrail(engine::Engine& engine, engine::GameObject& set, glm::vec2& standAt, float& heading) {
  std::string error;
  const auto level = LoadLevel(LevelFile(1), error);
  if (!level) {
    engine.GetLog().Error(error);
    return;
  }
  const TrailLine line = MakeTrailLine(*level);
  auto& trail = engine.CreateObject("Trail", &set);
  auto& track = trail.AddComponent<engine::MeshRenderer>();
  track.mesh = engine::Mesh::Shaped(TrailMesh(line, level->trail));
  track.material.name = "Trail";
  track.castShadows = false;
  BuildTrailside(engine, set, line, *level);
  if (line.points.size() < kParkedAlong + 3) return;
  standAt = line.points[kParkedAlong];
  const glm::vec2 along = line.points[kParkedAlong + 2] - standAt;
  heading = glm::degrees(std::atan2(along.x, along.y));
}

}  // namespace

MenuStage& BuildMenuSet(engine::Engine& engine, engine::GameObject& garagePanel, MenuScreen& garage) {
  auto& set = engine.CreateObject("MenuSet");
  BuildWorld(engine).root->SetParent(&set);
  glm::vec2 standAt = kStartXZ;
  float heading = kStartHeadingDegrees;
  BuildTrail(engine, set, standAt, heading);

  auto& stand = engine.CreateObject("Stand", &set);
  stand.GetTransform().SetPosition({standAt.x, GroundHeight(standAt.x, standAt.y) + kTrailLift, standAt.y});
  stand.GetTransform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
  auto& stage = stand.AddComponent<MenuStage>();
  auto& plinth = engine.CreateObject("plinth", &stand);
  plinth.GetTransform().SetLocalPosition({0.0f, -kPlinthSize.y / 2.0f + 0.01f, 0.0f});
  auto& disc = plinth.AddComponent<engine::MeshRenderer>();
  disc.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Cylinder, kPlinthSize);
  disc.material.baseColour = {0.22f, 0.23f, 0.26f, 1.0f};
  stage.plinth = &plinth;
  auto& models = engine.CreateObject("models", &stand);
  const QuadCatalogue& quads = ShippedQuads();
  for (std::size_t k = 0; k < quads.size(); ++k) {
    auto& model = BuildQuadModel(engine, quads[k], "Quad" + std::to_string(k), &models);
    model.SetActive(false);
    stage.models.push_back(&model);
  }

  auto& camera = engine.CreateObject("MenuCamera");
  // The set is seen from close by: the far hills fade into the fog sooner than in a level,
  // which keeps the menu's frames cheap.
  camera.AddComponent<engine::Camera>().farClip = kMenuDrawDistance;
  stage.camera = &camera;
  stage.garagePanel = &garagePanel;
  stage.garage = &garage;
  return stage;
}

}  // namespace game
