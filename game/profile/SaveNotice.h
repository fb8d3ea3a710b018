// The notice that the player's progress is not reaching the disk, up while the profile's saves fail.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

/// Checks the store every frame: while its last commit failed, `Notice` is shown and names why
/// ("Progress is not being saved: the disk is full"); once a save succeeds it is hidden again.
class SaveNotice : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "SaveNotice";
  static void Describe(engine::TypeBuilder<SaveNotice>& b);

  /// the label shown while saves fail, hidden otherwise
  engine::Ref<engine::Text> Notice;

 protected:
  void OnFrame() override;
};

}  // namespace game
