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

// The word has passed the command's validator.
NetworkReachability ReachabilityOf(const std::string& word) {
  if (word == "none") return NetworkReachability::NotReachable;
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
         [](const Args& a) { return NeedNonNegative(a[0], "hours"); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetDevice().AdvanceClock(std::chrono::seconds(std::llround(*ParseNumber(a[0]) * 3600.0)));
           return std::nullopt;
         }});
}

}  // namespace engine
