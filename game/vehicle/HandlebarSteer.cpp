// Turning the bars by the steer angle and keeping the forearms on the grips.
#include "game/vehicle/HandlebarSteer.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

/// Aims FOREARM's +z at HAND and stretches it along z from LENGTH metres to reach it.
void Reach(engine::Transform& forearm, const engine::Transform& hand, glm::vec3 up, float length) {
  const glm::vec3 to = hand.Position();
  forearm.LookAt(to, up);
  forearm.SetLocalScale({1.0f, 1.0f, glm::distance(forearm.Position(), to) / length});
}

}  // namespace

void HandlebarSteer::Describe(engine::TypeBuilder<HandlebarSteer>& b) {
  using H = HandlebarSteer;
  b.Field("wheel", &H::wheel)
      .Field("axis", &H::axis)
      .Field("leftForearm", &H::leftForearm, engine::FieldUse::Optional)
      .Field("leftHand", &H::leftHand, engine::FieldUse::Optional)
      .Field("rightForearm", &H::rightForearm, engine::FieldUse::Optional)
      .Field("rightHand", &H::rightHand, engine::FieldUse::Optional)
      .Field("forearmLength", &H::forearmLength);
}

void HandlebarSteer::OnCreated() { straightRotation = GetTransform().LocalRotation(); }

void HandlebarSteer::OnFrame() {
  engine::Transform& bars = GetTransform();
  bars.SetLocalRotation(glm::angleAxis(glm::radians(wheel->steerAngle), axis) * straightRotation);
  if (leftForearm && leftHand) Reach(leftForearm->GetTransform(), leftHand->GetTransform(), bars.Up(), forearmLength);
  if (rightForearm && rightHand)
    Reach(rightForearm->GetTransform(), rightHand->GetTransform(), bars.Up(), forearmLength);
}

}  // namespace game
