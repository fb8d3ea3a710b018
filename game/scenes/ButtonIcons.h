// The small pictures drawn on buttons from flat shapes: an icon beside a caption, and the ad mark
// on every button that plays an ad for a reward.
#pragma once

#include "engine/ui/Button.h"
#include "game/scenes/UiKit.h"

namespace game::ui {

enum class Icon { Play, Settings, Garage, Links, Bonus };

/// A flat-coloured circle of DIAMETER reference pixels centred OFFSET from PARENT's centre that
/// never takes the pointer, so a tap on it reaches the button below.
engine::GameObject& Disc(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec2 offset,
                         float diameter, glm::vec4 colour);
/// A flat-coloured box like Disc.
engine::GameObject& Block(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec2 offset,
                          glm::vec2 size, glm::vec4 colour);

/// Draws ICON at the left of BUTTON, as "Icon", and moves its caption right to make room.
void AddIcon(engine::Engine& engine, engine::Button& button, Icon icon);

/// Puts the ad mark "▶" in a white disc, "AdMark", at the left end of BUTTON, and moves its
/// caption right to make room.
void AddAdMark(engine::Engine& engine, engine::Button& button);

}  // namespace game::ui
