// Button clicks.
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!AcceptsInput()) return false;
  // A copy: an operation may bind more calls to this button, which wait for the next click.
  const std::vector<UiCall> calls = onClick_;
  bool ran = false;
  for (const UiCall& call : calls) ran = call.Run() || ran;
  return ran;
}

}  // namespace engine
