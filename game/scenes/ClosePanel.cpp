// Hides its own object.
#include "game/scenes/ClosePanel.h"

#include "engine/core/GameObject.h"

namespace game {

void ClosePanel::Describe(engine::TypeBuilder<ClosePanel>& b) { b.Operation("Close", &ClosePanel::Close); }

void ClosePanel::Close() { Owner().SetActive(false); }

}  // namespace game
