// The scenario expectation on analytics events: was this event logged since the game started.
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/analytics/Analytics.h"

namespace engine {
namespace {

// Adds the script command that looks for an event with a given name, parameter and value among
// those the analytics service still holds in memory. ExpectEvent returns nothing on a match, else
// a text that lists the events it found, each written by Describe.
std::string Describe(const AnalyticsEvent& e) { return fmt::format("{} {} {}", e.event, e.parameter, e.value); }

CommandResult ExpectEvent(ScenarioContext& c, const Args& a) {
  const Analytics* analytics = c.GetEngine().GetService<Analytics>();
  if (!analytics) return std::string("expected the analytics service, found none");
  // Dereferenced without a test because the command's argument check has NeedInteger look at this
  // same argument.
  const long value = *script::ParseInteger(a[2]);
  std::string found;
  for (const AnalyticsEvent& e : analytics->Events()) {
    // The event's int is compared as a long, so a number beyond int's range matches nothing
    // instead of wrapping.
    if (e.event == a[0] && e.parameter == a[1] && e.value == value) return std::nullopt;
    found += (found.empty() ? "" : ", ") + Describe(e);
  }
  return fmt::format("expected analytics {} {} {}, found {}", a[0], a[1], a[2], found.empty() ? "none" : found);
}

}  // namespace

void AddAnalyticsCommands(CommandTable& table) {
  table.Add({{"expect", "analytics"},
             "EVENT PARAM VALUE",
             3,
             3,
             [](const Args& a) { return script::NeedInteger(a, 2); },
             ExpectEvent});
}

}  // namespace engine
