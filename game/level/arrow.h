// A pointer that faces the nearest checkpoint not yet collected and tells how far it is.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

/// Turns its own transform every frame; with no checkpoint left it keeps its last direction.
class arrow : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "arrow";
  static void Describe(engine::TypeBuilder<arrow>& b);

  /// optional: shows the metres to the checkpoint it faces ("120 m"), empty when none is left
  engine::Ref<engine::Text> distanceText;

 protected:
  void OnFrame() override;
};

}  // namespace game
