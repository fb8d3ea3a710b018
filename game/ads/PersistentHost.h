// The keep-one rule of the slot host: the first host survives scene loads, a later one removes itself.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

/// Put it first on its object, so that a newcomer is gone before the other behaviours there
/// are created.
class PersistentHost : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "PersistentHost";
  static void Describe(engine::TypeBuilder<PersistentHost>& b);

 protected:
  void OnCreated() override;
};

}  // namespace game
