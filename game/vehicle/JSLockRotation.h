// Pins an object to a point on a wheel's forward axis, leaving its rotation alone.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class JSLockRotation : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSLockRotation";
  static void Describe(engine::TypeBuilder<JSLockRotation>& b);

  /// the wheel followed; must be set by the scene
  engine::Ref<engine::GameObject> wheel;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// metres, the object's own local position before its first frame; only z is used, as the
  /// distance along the wheel's forward direction
  glm::vec3 initialPosition{0.0f};
};

}  // namespace game
