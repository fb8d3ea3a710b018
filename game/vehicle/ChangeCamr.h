// Carries two camera numbers for the scene; it acts on nothing.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class ChangeCamr : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "ChangeCamr";
  static void Describe(engine::TypeBuilder<ChangeCamr>& b);

  /// metres; read by nothing
  float distance = 8.0f;
  /// metres; read by nothing
  float height = 2.25f;

  /// Does nothing; runs once, 5 s of scaled time after the first frame.
  void func();

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
