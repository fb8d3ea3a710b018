// Small builders for the scenes' UI: named objects, each with a rect and the part a player sees.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::ui {

/// Where an element sits in its parent, in reference pixels (see engine::UiRect).
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};  /// normalised point of the parent, origin bottom-left
  glm::vec2 offset{0.0f};        /// from the anchor to the element's centre
  glm::vec2 size{200.0f, 80.0f};
};

/// A root canvas filling the screen; ENABLED false builds it hidden (a layer a behaviour enables).
engine::GameObject& Canvas(engine::Engine& engine, std::string name, bool enabled = true,
                           engine::GameObject* parent = nullptr);
/// A flat-coloured panel that catches the pointer, so what lies below it cannot be pressed.
engine::GameObject& Panel(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                          glm::vec4 colour = {0.0f, 0.0f, 0.0f, 0.75f});
engine::Text& Label(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                    std::string text, float fontSize = 32.0f);

/// A button with its caption as a child label "Text", bound to OP of TARGET.
template <typename T>
engine::Button& Button(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                       std::string caption, T& target, void (T::*op)()) {
  engine::GameObject& o = Panel(engine, parent, std::move(name), place, {0.95f, 0.6f, 0.1f, 1.0f});
  Label(engine, o, "Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size}, std::move(caption), 28.0f);
  auto& button = o.AddComponent<engine::Button>();
  button.Bind(target, op);
  return button;
}

}  // namespace game::ui
