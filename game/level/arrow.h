// A pointer that faces the nearest checkpoint not yet collected.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

/// Turns its own transform every frame; with no checkpoint left it keeps its last direction.
class arrow : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "arrow";
  static void Describe(engine::TypeBuilder<arrow>& b);

 protected:
  void OnFrame() override;
};

}  // namespace game
