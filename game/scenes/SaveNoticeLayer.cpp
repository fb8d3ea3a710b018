// One label at the top of the screen, over everything, hidden until a save fails.
#include "game/scenes/SaveNoticeLayer.h"

#include "game/profile/SaveNotice.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

/// above the menus, the level's panels and the loading cover
constexpr int kAboveEverything = 1000;

}  // namespace

void BuildSaveNoticeLayer(engine::Engine& engine) {
  engine::GameObject& layer = ui::Canvas(engine, "SaveNotice", true, kAboveEverything);
  engine.DontDestroyOnLoad(layer);
  engine::Text& notice = ui::Label(engine, layer, "Notice", {ui::kTop, {0.0f, -120.0f}, {1000.0f, 50.0f}}, "", 30.0f);
  notice.Owner().SetActive(false);
  layer.AddComponent<SaveNotice>().Notice = &notice;
}

}  // namespace game
