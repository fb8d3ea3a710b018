// The warm-up check: at menu start, with a network, every ad slot holds an ad or starts loading one.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

/// Runs once per scene load, before its first frame; needs the slot host to stand already.
class CheckingAds : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CheckingAds";
  static void Describe(engine::TypeBuilder<CheckingAds>& b);

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
