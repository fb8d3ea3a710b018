// The input rule of UI controls.
#include "engine/ui/Selectable.h"

#include "engine/ui/UiTree.h"

namespace engine {

bool Selectable::AcceptsInput() const { return interactable && IsShown(Owner()); }

}  // namespace engine
