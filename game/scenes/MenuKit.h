// What every menu panel builder shares: the buttons that move between panels, the selection mark
// and the balance label.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/scenes/UiKit.h"

namespace game::ui {

/// RGBA of the bar under the chosen thumbnail or preset
inline constexpr glm::vec4 kMarkColour{0.2f, 0.8f, 0.3f, 1.0f};

/// A button on PARENT that hides HIDE and shows SHOW (either may be null).
void SwitchButton(engine::Engine& engine, engine::GameObject& parent, const std::string& name, Place place,
                  const char* caption, engine::GameObject* hide, engine::GameObject* show);

/// A button whose click also runs a switch from HIDE to SHOW, after its own operation.
void AlsoSwitch(engine::Button& button, engine::GameObject* hide, engine::GameObject* show);

/// The back button every panel has, bottom left: back to the main panel MENU.
void BackButton(engine::Engine& engine, engine::GameObject& panel, engine::GameObject& menu);

/// A label NAME on PARENT that shows the coin balance and follows each change of it.
engine::Text& BalanceLabel(engine::Engine& engine, engine::GameObject& parent, const std::string& name, Place place,
                           float fontSize = kLabelFont);

}  // namespace game::ui
