// Named UI objects for the scene builders.
#include "game/scenes/UiKit.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace game::ui {

engine::GameObject& Canvas(engine::Engine& engine, std::string name, bool enabled, engine::GameObject* parent) {
  auto& o = engine.CreateObject(std::move(name), parent);
  o.AddComponent<engine::Canvas>().SetEnabled(enabled);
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

engine::Text& Label(engine::Engine& engine, engine::GameObject& parent, std::string name, Place place,
                    std::string text, float fontSize) {
  auto& o = engine.CreateObject(std::move(name), &parent);
  o.AddComponent<engine::UiRect>(place.anchor, place.offset, place.size);
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

}  // namespace game::ui
