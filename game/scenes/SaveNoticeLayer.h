// The layer above every scene that carries the notice of failing saves.
#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Makes "SaveNotice": a canvas above every other, surviving scene loads, whose label "Notice" a
/// SaveNotice shows while the profile's saves fail. Nothing on it takes the pointer. Build once
/// per run, before the first scene starts.
void BuildSaveNoticeLayer(engine::Engine& engine);

}  // namespace game
