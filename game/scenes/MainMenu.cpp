// The front end's scene, empty for now: the launch and the end screen need a scene to arrive in.
#include "game/scenes/MainMenu.h"

namespace game {

void BuildMainMenu(engine::Engine&) {}

}  // namespace game
