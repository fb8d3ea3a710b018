// Spins an object steadily about an axis of its own.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class JSObjectRotator : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSObjectRotator";
  static void Describe(engine::TypeBuilder<JSObjectRotator>& b);

  /// in the object's local frame, any length; a zero axis leaves the object still
  glm::vec3 rotationAxis{0.0f, 1.0f, 0.0f};
  /// degrees per second of scaled time; positive about up turns forward towards the right
  float rotationSpeed = 10.0f;

 protected:
  void OnFrame() override;
};

}  // namespace game
