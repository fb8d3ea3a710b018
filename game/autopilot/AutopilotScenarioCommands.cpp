// autopilot on|off installs the autopilot on first use, as --autopilot does for a whole run.
#include "game/autopilot/AutopilotScenarioCommands.h"

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "game/autopilot/Autopilot.h"

namespace game {

void AddAutopilotScenarioCommands(engine::CommandTable& t) {
  using engine::Args;
  using engine::CommandResult;
  t.Add({{"autopilot"}, "on|off", 1, 1, [](const Args& a) { return engine::script::NeedOneOf(a[0], {"on", "off"}); },
         [](engine::ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().RunBetweenFrames([&] { Autopilot::Install(c.GetEngine()).SetOn(a[0] == "on"); });
           return std::nullopt;
         }});
}

}  // namespace game
