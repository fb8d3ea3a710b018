// The driving keys read as one key each.
#include "game/vehicle/DriveKeys.h"

namespace game {

bool Held(const engine::Input& input, DriveKey key) { return input.GetKey(key.letter) || input.GetKey(key.arrow); }

bool LetGo(const engine::Input& input, DriveKey key) {
  return (input.GetKeyUp(key.letter) || input.GetKeyUp(key.arrow)) && !Held(input, key);
}

}  // namespace game
