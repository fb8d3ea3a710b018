// The device's scenario commands: reachability, app state and the wall clock, as a phone's owner changes them.
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "engine/services/Device.h"

namespace engine {
namespace {

using script::NeedNonNegative;
using script::NeedOneOf;
using script::ParseNumber;

/// hours the device's clock may run ahead of the real one, in one line or in all: a century
/// covers every expiry a game has, and keeps the clock far from the end of its range (year 2262)
constexpr double kMaxClockAhead = 100.0 * 365.25 * 24.0;

// The word has passed the command's validator.
NetworkReachability ReachabilityOf(const std::string& word) {
  if (word == "none") return NetworkReachability::NotReachable;
  // Every word but none and carrier ends up as local, so a word added to the validator needs its
  // own case here.
  return word == "carrier" ? NetworkReachability::ReachableViaCarrierDataNetwork
                           : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace

void AddDeviceCommands(CommandTable& t) {
  t.Add({{"network"},
         "none|carrier|local",
         1,
         1,
         [](const Args& a) {
           return NeedOneOf(a[0], {"none", "carrier", "local"});
         },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetDevice().SetReachability(ReachabilityOf(a[0]));
           return std::nullopt;
         }});
  for (AppState state : {AppState::Background, AppState::Foreground}) {
    t.Add({{"app", state == AppState::Background ? "background" : "foreground"},
           "",
           0,
           0,
           nullptr,
           [state](ScenarioContext& c, const Args&) -> CommandResult {
             c.GetEngine().GetDevice().SetAppState(state);
             return std::nullopt;
           }});
  }
  t.Add({{"clock", "advance"},
         "HOURS",
         1,
         1,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = NeedNonNegative(a[0], "hours")) return e;
           if (*ParseNumber(a[0]) > kMaxClockAhead)
             return fmt::format("the clock cannot advance more than a century ({} hours)", kMaxClockAhead);
           return std::nullopt;
         },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           Device& device = c.GetEngine().GetDevice();
           const double hours = *ParseNumber(a[0]);
           const double ahead =
               std::chrono::duration<double, std::ratio<3600>>(device.Now() - Device::WallClock::now()).count();
           if (ahead + hours > kMaxClockAhead)
             return fmt::format(
                 "expected the clock to stay within a century ({} hours) ahead, found it {:.0f} hours ahead before "
                 "this line",
                 kMaxClockAhead, ahead);
           device.AdvanceClock(std::chrono::seconds(std::llround(hours * 3600.0)));
           return std::nullopt;
         }});
}

}  // namespace engine
