// Reveals a scene object a few seconds into the level.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class OpenObj : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "OpenObj";
  static void Describe(engine::TypeBuilder<OpenObj>& b);

  /// seconds of scaled time after the first frame
  int time = 4;
  /// hidden at the first frame, shown by Func
  engine::Ref<engine::GameObject> NameObj;

  void Func();

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
