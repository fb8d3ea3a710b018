// The click test by ray cast, and the animator flag and sound of each toggle.
#include "game/vehicle/JSVehicleDoor.h"

#include <cassert>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {
namespace {

/// metres; stands for a cast without a length limit, which the physics world does not take.
/// Far beyond any map, so every door the camera can see is in reach.
constexpr float kUnlimitedRay = 100000.0f;

}  // namespace

void JSVehicleDoor::Describe(engine::TypeBuilder<JSVehicleDoor>& b) {
  b.Field("doorAnimator", &JSVehicleDoor::doorAnimator, engine::FieldUse::Optional)
      .Field("openSound", &JSVehicleDoor::openSound)
      .Field("closeSound", &JSVehicleDoor::closeSound)
      .Field("isOpen", &JSVehicleDoor::isOpen);
}

void JSVehicleDoor::OnCreated() {
  if (!doorAnimator) doorAnimator = Owner().GetComponent<engine::Animator>();
  // The door rests until the first click; the flag alone would play its animation at once.
  doorAnimator->SetEnabled(false);
}

void JSVehicleDoor::OnPointerClick() {
  if (!IsClickOnDoor()) return;
  doorAnimator->SetEnabled(true);
  isOpen = !isOpen;
  doorAnimator->SetBool("IsOpen", isOpen);
  (isOpen ? openSound : closeSound)->Play();
}

bool JSVehicleDoor::IsClickOnDoor() const {
  engine::Engine& engine = GetEngine();
  const engine::Camera* camera = engine::TopCamera(engine);
  if (!camera) return false;
  const auto* screen = engine.GetService<engine::Screen>();
  assert(screen && "JSVehicleDoor needs the Screen service: the host installs the render state");
  const glm::vec2 screenSize(static_cast<float>(screen->Width()), static_cast<float>(screen->Height()));
  const engine::CameraRay ray = camera->ScreenPointToRay(GetInput().MousePosition(), screenSize);
  const auto hit = engine::PhysicsWorld::Of(engine).Raycast(ray.origin, ray.direction, kUnlimitedRay);
  return hit && &hit->collider->Owner() == &Owner();
}

}  // namespace game
