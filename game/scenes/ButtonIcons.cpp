// Icons are a few discs and boxes each, so they scale with the canvas like every other element.
#include "game/scenes/ButtonIcons.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace game::ui {
namespace {

constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
/// the button's own orange, for the holes punched in an icon
constexpr glm::vec4 kHole = kButtonColour;
constexpr glm::vec4 kDark{0.12f, 0.1f, 0.1f, 1.0f};
/// reference pixels of an icon's square
constexpr float kIconSize = 44.0f;

engine::GameObject& Shape(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec2 offset,
                          glm::vec2 size, glm::vec4 colour, engine::FillMethod fill) {
  auto& o = engine.CreateObject(std::move(name), &parent);
  o.AddComponent<engine::UiRect>(kCentre, offset, size);
  auto& image = o.AddComponent<engine::Image>();
  image.colour = colour;
  image.fillMethod = fill;
  image.raycastTarget = false;
  return o;
}

/// The caption of BUTTON moved right by BY reference pixels.
void ShiftCaption(engine::Button& button, float by) {
  if (engine::GameObject* caption = button.Owner().FindChild("Text"))
    if (auto* rect = caption->GetComponent<engine::UiRect>()) rect->position.x += by;
}

void DrawIcon(engine::Engine& engine, engine::GameObject& icon, Icon kind) {
  switch (kind) {
    case Icon::Play:
      // A chequered flag on its pole: not the ad mark's triangle, which means an ad.
      Block(engine, icon, "Pole", {-15, -2}, {4, 40}, kInk);
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
          Block(engine, icon, "Square",
                {-7.0f + 7.0f * static_cast<float>(column), 14.0f - 7.0f * static_cast<float>(row)}, {7, 7},
                (row + column) % 2 ? kDark : kInk);
      break;
    case Icon::Settings:
      // A cog: a ring of teeth round a disc with a hole.
      Block(engine, icon, "ToothAcross", {0, 0}, {40, 10}, kInk);
      Block(engine, icon, "ToothUp", {0, 0}, {10, 40}, kInk);
      Disc(engine, icon, "Wheel", {0, 0}, 30, kInk);
      Disc(engine, icon, "Hole", {0, 0}, 12, kHole);
      break;
    case Icon::Garage:
      // A quad from the side: its body and seat over two big wheels.
      Block(engine, icon, "Body", {0, 4}, {38, 10}, kInk);
      Block(engine, icon, "Seat", {-4, 11}, {16, 5}, kInk);
      for (float x : {-12.0f, 12.0f}) {
        Disc(engine, icon, x < 0 ? "RearWheel" : "FrontWheel", {x, -8}, 18, kDark);
        Disc(engine, icon, x < 0 ? "RearHub" : "FrontHub", {x, -8}, 7, kInk);
      }
      break;
    case Icon::Links:
      // Two links of a chain.
      for (float x : {-8.0f, 8.0f}) {
        Disc(engine, icon, x < 0 ? "LeftRing" : "RightRing", {x, 0}, 26, kInk);
        Disc(engine, icon, x < 0 ? "LeftHole" : "RightHole", {x, 0}, 14, kHole);
      }
      break;
    case Icon::Bonus:
      // A gift: a box with its ribbon and bow.
      Block(engine, icon, "Box", {0, -4}, {32, 24}, kInk);
      Block(engine, icon, "Ribbon", {0, -4}, {6, 24}, kDark);
      Block(engine, icon, "Band", {0, -4}, {32, 5}, kDark);
      for (float x : {-6.0f, 6.0f}) Disc(engine, icon, x < 0 ? "BowLeft" : "BowRight", {x, 12}, 12, kDark);
      break;
  }
}

}  // namespace

engine::GameObject& Disc(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec2 offset,
                         float diameter, glm::vec4 colour) {
  return Shape(engine, parent, std::move(name), offset, glm::vec2(diameter), colour, engine::FillMethod::Radial);
}

engine::GameObject& Block(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec2 offset,
                          glm::vec2 size, glm::vec4 colour) {
  return Shape(engine, parent, std::move(name), offset, size, colour, engine::FillMethod::None);
}

void AddIcon(engine::Engine& engine, engine::Button& button, Icon kind) {
  const auto* rect = button.Owner().GetComponent<engine::UiRect>();
  const float left = rect ? -rect->size.x / 2.0f + kIconSize / 2.0f + 14.0f : 0.0f;
  auto& icon = engine.CreateObject("Icon", &button.Owner());
  icon.AddComponent<engine::UiRect>(kCentre, glm::vec2(left, 0.0f), glm::vec2(kIconSize));
  DrawIcon(engine, icon, kind);
  ShiftCaption(button, kIconSize / 2.0f);
}

void AddAdMark(engine::Engine& engine, engine::Button& button) {
  const auto* rect = button.Owner().GetComponent<engine::UiRect>();
  const float height = rect ? rect->size.y : 40.0f;
  const float diameter = std::min(34.0f, height - 8.0f);
  const float left = rect ? -rect->size.x / 2.0f + diameter / 2.0f + 6.0f : 0.0f;
  auto& mark = Disc(engine, button.Owner(), "AdMark", {left, 0.0f}, diameter, kInk);
  Label(engine, mark, "Mark", {kCentre, {diameter * 0.06f, 0}, glm::vec2(diameter)}, "\u25B6", diameter * 0.6f).colour =
      kButtonColour;
  ShiftCaption(button, diameter / 2.0f + 2.0f);
}

}  // namespace game::ui
