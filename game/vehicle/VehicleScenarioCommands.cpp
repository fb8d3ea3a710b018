// The vehicle kit's scenario commands; pointer events act between frames, as a host's would
// land in the next frame's platform step before any reader looks.
#include "game/vehicle/VehicleScenarioCommands.h"

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {
namespace {

using namespace engine::script;
using engine::Args;
using engine::CommandResult;
using engine::ScenarioContext;

// Adds scenario steps that work the on-screen buttons and check the gear of a live vehicle.
// AddVehicleScenarioCommands fills the table it is given, and the three button commands share this
// helper, differing only in their word and the handler they call. A pointer event runs between
// frames, while the gear check reads the controller at once. Success is an empty result, failure a
// message.
void AddButton(engine::CommandTable& t, const char* word, void (JSCustomButton::*event)()) {
  // The handler pointer is captured by value because the table runs this callback after AddButton
  // has returned.
  t.Add({{"button", word}, "REF", 1, 1, nullptr, [event](ScenarioContext& c, const Args& a) {
           return WithComponent<JSCustomButton>(c, a[0], "an on-screen button",
                                                [&](JSCustomButton& button) -> CommandResult {
                                                  c.GetEngine().RunBetweenFrames([&] { (button.*event)(); });
                                                  return std::nullopt;
                                                });
         }});
}

}  // namespace

void AddVehicleScenarioCommands(engine::CommandTable& t) {
  t.Add({{"expect", "gear"},
         "N",
         1,
         1,
         [](const Args& a) { return NeedInteger(a, 0); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           engine::Behaviour* vehicle = engine::FindScriptBehaviour(c.GetEngine(), JsVehicleController::TypeName);
           if (!vehicle) return std::string("expected a live JsVehicleController, found none");
           // currentGear is private, so it is read through the type's field table by name; the
           // described name and its int type must stay in step with this lookup.
           const engine::FieldDesc* field = vehicle->Type()->FindField("currentGear");
           int gear = std::get<int>(field->get(*vehicle));
           // The parsed value is dereferenced without a test because NeedInteger above is the
           // check on this argument.
           if (gear == *ParseInteger(a[0])) return std::nullopt;
           return fmt::format("expected gear {}, found {}", a[0], gear);
         }});
  AddButton(t, "down", &JSCustomButton::OnPointerDown);
  AddButton(t, "up", &JSCustomButton::OnPointerUp);
  AddButton(t, "click", &JSCustomButton::OnPointerClick);
}

}  // namespace game
