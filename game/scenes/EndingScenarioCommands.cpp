// The needle commands; each failure says what it expected and what it found.
#include "game/scenes/EndingScenarioCommands.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "game/ads/MeterScript.h"
#include "game/scenes/NeedleSwing.h"

namespace game {
namespace {

using namespace engine::script;
using engine::Args;
using engine::CommandResult;
using engine::ScenarioContext;

// Registers the needle scenario command, which holds the swing of the first MeterScript's needle
// at a value or lets it go. The argument check accepts the word release or a number from -1 to 1.
// The action then goes through WithNeedle, which finds the swing and applies the change between
// frames, or returns an error text.
constexpr const char* kRelease = "release";

/// The swing on the needle of the first live MeterScript, shown or not yet.
CommandResult WithNeedle(ScenarioContext& c, const std::function<void(NeedleSwing&)>& fn) {
  const auto meters = c.GetEngine().FindBehaviours(MeterScript::TypeName);
  if (meters.empty()) return std::string("expected a reward meter (a MeterScript), found none");
  // The cast relies on the lookup by TypeName giving back MeterScript objects.
  auto& meter = static_cast<MeterScript&>(*meters.front());
  NeedleSwing* swing = meter.needle ? meter.needle->GetComponent<NeedleSwing>() : nullptr;
  if (!swing) return std::string("expected the meter's needle to carry a NeedleSwing, found none");
  // Both captures are references to locals or parameters, so the lambda must run before this
  // function returns.
  c.GetEngine().RunBetweenFrames([&] { fn(*swing); });
  return std::nullopt;
}

}  // namespace

void AddEndingScenarioCommands(engine::CommandTable& t) {
  t.Add({{"needle"},
         "VALUE|release",
         1,
         1,
         [](const Args& a) -> std::optional<std::string> {
           if (a[0] == kRelease) return std::nullopt;
           const auto v = ParseNumber(a[0]);
           // Both ends pass: -1 and 1 are accepted, 1.5 is refused.
           if (!v || *v < -1.0 || *v > 1.0)
             return fmt::format("expected a needle value from -1 to 1 or release, found \"{}\"", a[0]);
           return std::nullopt;
         },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           if (a[0] == kRelease) return WithNeedle(c, [](NeedleSwing& s) { s.Release(); });
           // Dereferenced without a test because the check above has already refused text that is
           // not a number.
           const float value = static_cast<float>(*ParseNumber(a[0]));
           return WithNeedle(c, [value](NeedleSwing& s) { s.HoldAt(value); });
         }});
}

}  // namespace game
