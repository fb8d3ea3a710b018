// A button's way to put away the panel it sits on (instructions, confirmations).
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

/// Sits on the panel it closes; its buttons bind to `Close`.
class ClosePanel : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "ClosePanel";
  static void Describe(engine::TypeBuilder<ClosePanel>& b);

  void Close();
};

}  // namespace game
