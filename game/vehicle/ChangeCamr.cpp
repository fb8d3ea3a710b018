// The camera-number holder and its empty delayed call.
#include "game/vehicle/ChangeCamr.h"

namespace game {

void ChangeCamr::Describe(engine::TypeBuilder<ChangeCamr>& b) {
  b.Operation("func", &ChangeCamr::func).Field("distance", &ChangeCamr::distance).Field("height", &ChangeCamr::height);
}

void ChangeCamr::OnFirstFrame() { Invoke(&ChangeCamr::func, 5.0); }

void ChangeCamr::func() {}

}  // namespace game
