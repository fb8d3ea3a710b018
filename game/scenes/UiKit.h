// The one UI kit of every scene: canvases, panels, labels and buttons, laid out on the 1280×720
// reference canvas of a landscape phone and built from tables of rows.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCall.h"

namespace game::ui {

/// Anchor points of the parent, normalised, origin bottom-left.
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};

inline constexpr glm::vec4 kPanelColour{0.0f, 0.0f, 0.0f, 0.75f};
inline constexpr glm::vec4 kButtonColour{0.95f, 0.6f, 0.1f, 1.0f};
/// reference pixels
inline constexpr float kLabelFont = 32.0f;
inline constexpr float kCaptionFont = 28.0f;
/// a full-screen layer that dims what lies below and keeps the pointer from it
inline constexpr glm::vec4 kDimColour{0.0f, 0.0f, 0.0f, 0.6f};

/// Where an element sits in its parent (see engine::UiRect): its centre lies `offset` reference
/// pixels from the parent's `anchor` point.
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f};         ///< reference pixels, x right, y up
  glm::vec2 size{200.0f, 80.0f};  ///< reference pixels
};

/// One element of a panel's table: a label when `op` is empty, else a button whose caption
/// (a child label "Text") is `text` and whose click runs `op`.
struct Row {
  const char* name;
  Place place;
  std::string text;
  std::optional<engine::UiCall> op = std::nullopt;
  /// reference pixels; 0 takes the kit's kLabelFont or kCaptionFont
  float fontSize = 0.0f;
};

/// What a button row runs: OP of TARGET, a behaviour of the scene.
template <class T>
engine::UiCall Op(T& target, void (T::*op)()) {
  return engine::UiCall::Of(target, op);
}

/// A root canvas filling the screen (expanding: the whole reference canvas fits on any screen,
/// see engine::Canvas::expand), or a canvas under PARENT; ENABLED false builds it hidden
/// (a layer a behaviour enables). A higher SORTORDER lies above and takes the pointer first.
engine::GameObject& Canvas(engine::Engine& engine, std::string name, bool enabled = true, int sortOrder = 0,
                           engine::GameObject* parent = nullptr);
/// A flat-coloured box that catches the pointer, so what lies below it cannot be pressed.
engine::GameObject& Panel(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                          glm::vec4 colour = kPanelColour);
/// A flat-coloured box filling PARENT (a loading cover, a modal's dimmed backdrop).
engine::GameObject& Cover(engine::Engine& engine, engine::GameObject& parent, std::string name,
                          glm::vec4 colour = kDimColour);
engine::Text& Label(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place, std::string text,
                    float fontSize = kLabelFont);
/// A button with its caption as a child label "Text", running OP.
engine::Button& Button(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                       std::string caption, engine::UiCall op, float fontSize = kCaptionFont);
/// Builds ROWS under PARENT in table order, later rows lying above earlier ones.
void Rows(engine::Engine& engine, engine::GameObject& parent, std::initializer_list<Row> rows);
/// The label on PARENT's child NAME, which a row built.
engine::Text& LabelAt(engine::GameObject& parent, std::string_view name);

}  // namespace game::ui
