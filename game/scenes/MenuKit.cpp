// The panel switches (a button shows one panel and hides another through a PanelSwitch on it) and
// the balance label.
#include "game/scenes/MenuKit.h"

#include "game/frontend/CoinsBalance.h"
#include "game/scenes/PanelSwitch.h"

namespace game::ui {

// Builds the menu's panel buttons and its coin label from UI kit parts. A click reaches
// PanelSwitch::Switch through the button's binding, and the switch on the same object holds the
// two panels to hide and show. BackButton is a SwitchButton that hides its own panel and shows the
// menu.
void SwitchButton(engine::Engine& engine, engine::GameObject& parent, const std::string& name, Place place,
                  const char* caption, engine::GameObject* hide, engine::GameObject* show) {
  auto& o = Panel(engine, parent, name, place, kButtonColour);
  Label(engine, o, "Text", {kCentre, {0, 0}, place.size}, caption, kCaptionFont);
  auto& sw = o.AddComponent<PanelSwitch>();
  sw.hide = hide;
  sw.show = show;
  o.AddComponent<engine::Button>().Bind(sw, &PanelSwitch::Switch);
}

void AlsoSwitch(engine::Button& button, engine::GameObject* hide, engine::GameObject* show) {
  // Each call adds a further PanelSwitch with its own pair of panels, leaving the button's earlier
  // bindings in place.
  auto& sw = button.Owner().AddComponent<PanelSwitch>();
  sw.hide = hide;
  sw.show = show;
  button.Bind(sw, &PanelSwitch::Switch);
}

void BackButton(engine::Engine& engine, engine::GameObject& panel, engine::GameObject& menu) {
  SwitchButton(engine, panel, "BackBtn", {kBottomLeft, {130, 60}, {200, 70}}, "BACK", &panel, &menu);
}

engine::Text& BalanceLabel(engine::Engine& engine, engine::GameObject& parent, const std::string& name, Place place,
                           float fontSize) {
  engine::Text& label = Label(engine, parent, name, place, "", fontSize);
  // The balance component sits on the label's own object.
  label.Owner().AddComponent<CoinsBalance>().CoinsTxt = &label;
  return label;
}

}  // namespace game::ui
