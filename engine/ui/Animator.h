// Named bool flags that drive a UI animation; headless runs keep the flags and play nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {

/// Flags may be set and read at any moment, enabled or not: a disabled animator keeps them
/// and the renderer (later) plays what they select once it is enabled again.
class Animator : public Behaviour {
 public:
  void SetBool(std::string_view name, bool value);
  /// False for a flag never set.
  bool GetBool(std::string_view name) const;

 private:
  std::map<std::string, bool, std::less<>> flags_;
};

}  // namespace engine
