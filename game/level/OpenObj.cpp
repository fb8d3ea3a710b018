// Hides its object at the level's start and shows it `time` seconds later.
#include "game/level/OpenObj.h"

namespace game {

void OpenObj::Describe(engine::TypeBuilder<OpenObj>& b) {
  b.Field("time", &OpenObj::time).Field("NameObj", &OpenObj::NameObj).Operation("Func", &OpenObj::Func);
}

void OpenObj::OnFirstFrame() {
  NameObj->SetActive(false);
  Invoke(&OpenObj::Func, time);
}

void OpenObj::Func() { NameObj->SetActive(true); }

}  // namespace game
