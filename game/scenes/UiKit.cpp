// Named UI objects for the scene builders.
#include "game/scenes/UiKit.h"

#include <cassert>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace game::ui {

// Builds UI as trees of objects: a canvas first, then boxes, labels and buttons under a parent,
// each a new object given its rectangle before its visible component. Button is put together from
// Panel and Label, and Rows picks Button or Label for each table entry. Names matter, since
// LabelAt finds a label again by the name its row gave it.
engine::GameObject& Canvas(engine::Engine& engine, std::string name, bool enabled, int sortOrder,
                           engine::GameObject* parent) {
  auto& o = engine.CreateObject(std::move(name), parent);
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.SetEnabled(enabled);
  canvas.sortOrder = sortOrder;
  // Phones wider than 16:9 and tablets squarer than it keep every element on screen.
  canvas.expand = true;
  o.AddComponent<engine::UiRect>();
  return o;
}

engine::GameObject& Panel(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                          glm::vec4 colour) {
  auto& o = engine.CreateObject(std::move(name), &parent);
  o.AddComponent<engine::UiRect>(place.anchor, place.offset, place.size);
  o.AddComponent<engine::Image>().colour = colour;
  return o;
}

engine::GameObject& Cover(engine::Engine& engine, engine::GameObject& parent, std::string name, glm::vec4 colour) {
  auto& o = engine.CreateObject(std::move(name), &parent);
  // Left at its defaults, the rectangle fills the parent instead of taking a Place.
  o.AddComponent<engine::UiRect>();
  o.AddComponent<engine::Image>().colour = colour;
  return o;
}

engine::Text& Label(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place, std::string text,
                    float fontSize) {
  auto& o = engine.CreateObject(std::move(name), &parent);
  o.AddComponent<engine::UiRect>(place.anchor, place.offset, place.size);
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

engine::Button& Button(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                       std::string caption, engine::UiCall op, float fontSize) {
  engine::GameObject& o = Panel(engine, parent, std::move(name), place, kButtonColour);
  // The caption is centred on the button and takes its size, so a 100 by 100 button gets a 100 by
  // 100 label.
  Label(engine, o, "Text", {kCentre, {0.0f, 0.0f}, place.size}, std::move(caption), fontSize);
  auto& button = o.AddComponent<engine::Button>();
  button.Bind(std::move(op));
  return button;
}

void Rows(engine::Engine& engine, engine::GameObject& parent, std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    // A font size of zero or less falls back by kind: 28 for a caption, 32 for a label.
    if (row.op)
      Button(engine, parent, row.name, row.place, row.text, *row.op, row.fontSize > 0.0f ? row.fontSize : kCaptionFont);
    else
      Label(engine, parent, row.name, row.place, row.text, row.fontSize > 0.0f ? row.fontSize : kLabelFont);
  }
}

engine::Text& LabelAt(engine::GameObject& parent, std::string_view name) {
  engine::GameObject* o = parent.FindChild(name);
  // Needs the name of a label row: a button's Text sits on its child "Text", not on the object its
  // row names.
  assert(o && o->GetComponent<engine::Text>() && "no label row of that name on this panel");
  return *o->GetComponent<engine::Text>();
}

}  // namespace game::ui
