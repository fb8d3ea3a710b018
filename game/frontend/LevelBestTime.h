// A level card's best time: the level's fastest win, as the profile holds it when the card shows.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

/// Sits on a level list card. Each time the card shows, its label reads "BEST 02:31.4", or
/// nothing before the level's first win.
class LevelBestTime : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "LevelBestTime";
  static void Describe(engine::TypeBuilder<LevelBestTime>& b);

  /// 1..20
  int level = 1;
  engine::Ref<engine::Text> Best;

 protected:
  void OnEnabled() override;
};

}  // namespace game
