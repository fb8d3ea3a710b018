// autopilot on|off and menupilot on [LAST]|off install the pilots on first use, as --autopilot does for a whole run.
#include "game/autopilot/AutopilotScenarioCommands.h"

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/MenuPilot.h"

namespace game {

void AddAutopilotScenarioCommands(engine::CommandTable& t) {
  using engine::Args;
  using engine::CommandResult;
  t.Add({{"autopilot"},
         "on|off",
         1,
         1,
         [](const Args& a) {
           return engine::script::NeedOneOf(a[0], {"on", "off"});
         },
         [](engine::ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().RunBetweenFrames([&] { Autopilot::Install(c.GetEngine()).SetOn(a[0] == "on"); });
           return std::nullopt;
         }});
  // A script's run goes on after the last level, so the pilot stops instead of quitting.
  t.Add({{"menupilot"},
         "on [LAST]|off",
         1,
         2,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = engine::script::NeedOneOf(a[0], {"on", "off"})) return e;
           if (a.size() == 2 && a[0] == "off") return std::string("menupilot off takes no level");
           return engine::script::NeedInt32(a, 1);
         },
         [](engine::ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().RunBetweenFrames([&] {
             MenuPilot& pilot = MenuPilot::Install(c.GetEngine());
             pilot.GetSettings().quitAtEnd = false;
             if (a.size() == 2) pilot.GetSettings().lastLevel = *engine::script::ParseInt32(a[1]);
             pilot.SetOn(a[0] == "on");
           });
           return std::nullopt;
         }});
}

}  // namespace game
