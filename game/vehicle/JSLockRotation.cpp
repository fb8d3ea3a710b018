// Wheel-locked placement, once a frame.
#include "game/vehicle/JSLockRotation.h"

namespace game {

// Keeps the object on the wheel's forward axis, at the offset captured before its first frame.
void JSLockRotation::Describe(engine::TypeBuilder<JSLockRotation>& b) {
  b.Field("wheel", &JSLockRotation::wheel).Field("initialPosition", &JSLockRotation::initialPosition);
}

void JSLockRotation::OnFirstFrame() { initialPosition = GetTransform().LocalPosition(); }

void JSLockRotation::OnFrame() {
  const engine::Transform& w = wheel->GetTransform();
  // A negative z places the object behind the wheel's centre.
  GetTransform().SetPosition(w.Position() + w.Forward() * initialPosition.z);
}

}  // namespace game
