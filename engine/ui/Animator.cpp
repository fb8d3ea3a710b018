// Animator flags.
#include "engine/ui/Animator.h"

namespace engine {

// A name is looked up as a view first, so a string is built only for a new flag; reading never
// inserts.
void Animator::SetBool(std::string_view name, bool value) {
  auto it = flags_.find(name);
  if (it == flags_.end())
    flags_.emplace(std::string(name), value);
  else
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = flags_.find(name);
  return it != flags_.end() && it->second;
}

}  // namespace engine
