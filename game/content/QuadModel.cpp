// The model shares the driven quad's layout and meshes, so the garage shows each quad as it drives.
#include "game/content/QuadModel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshRenderer.h"
#include "game/content/QuadBuilder.h"
#include "game/content/QuadLooks.h"

namespace game {
namespace {

engine::GameObject& Part(engine::Engine& engine, engine::GameObject& parent, const char* name,
                         std::shared_ptr<const engine::MeshData> mesh, glm::vec3 at, float scale) {
  auto& o = engine.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(glm::vec3(scale));
  o.AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::Shaped(std::move(mesh));
  return o;
}

}  // namespace

engine::GameObject& BuildQuadModel(engine::Engine& engine, const QuadEntry& quad, std::string name,
                                   engine::GameObject* parent) {
  const QuadMeshes& meshes = QuadMeshesFor(LookOf(quad));
  const QuadLayout layout = LayoutOf(quad.tuning);
  auto& root = engine.CreateObject(std::move(name), parent);
  Part(engine, root, "Look", meshes.body, glm::vec3(0.0f), layout.size);
  const char* wheels[] = {"frontLeftWheel", "frontRightWheel", "rearLeftWheel", "rearRightWheel"};
  for (std::size_t k = 0; k < layout.wheelCentres.size(); ++k) {
    auto& wheel = Part(engine, root, wheels[k], meshes.wheel, layout.wheelCentres[k], 1.0f);
    // The mesh is a left wheel; the right ones turn their hub outwards.
    if (layout.wheelCentres[k].x > 0.0f)
      wheel.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  }
  const SteeringLook& steering = QuadSteering();
  Part(engine, root, "Handlebars", meshes.bars, layout.barsPivot, layout.size);
  const struct {
    const char* name;
    glm::vec3 elbow, hand;
  } arms[] = {{"leftForearm", layout.leftElbow, steering.leftHand},
              {"rightForearm", layout.rightElbow, steering.rightHand}};
  for (const auto& a : arms) {
    // The bars point straight ahead, so a grip lies at its offset from the pivot, scaled.
    const glm::vec3 reach = layout.barsPivot + a.hand * layout.size - a.elbow;
    auto& arm = Part(engine, root, a.name, meshes.forearm, a.elbow, layout.size);
    arm.GetTransform().SetLocalRotation(glm::quatLookAt(-glm::normalize(reach), glm::vec3(0, 1, 0)));
    arm.GetTransform().SetLocalScale({layout.size, layout.size, glm::length(reach) / steering.forearmLength});
  }
  auto& cargo = Part(engine, root, "Cargo", meshes.cargo, layout.cargoCentre, 1.0f);
  // The lid panel lies on the crate's top, as BuildQuad's shut lid does.
  Part(engine, cargo, "Lid", meshes.lid, {0.0f, 0.19f, 0.0f}, 1.0f);
  return root;
}

void TintQuadModel(engine::GameObject& model, glm::vec4 tint) {
  if (auto* r = model.GetComponent<engine::MeshRenderer>()) r->material.baseColour = tint;
  for (engine::GameObject* child : model.Children()) TintQuadModel(*child, tint);
}

}  // namespace game
