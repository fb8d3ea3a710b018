// The first line of a run: what ends it, so that a run that goes on for ever says so.
#include "app/RunPlan.h"

#include <fmt/format.h>

namespace app {
namespace {

/// " after N frames", " after S s" or both, whichever comes first; empty with neither limit.
std::string Limit(const Options& o) {
  const std::string frames = o.frames ? fmt::format("{} frame{}", *o.frames, *o.frames == 1 ? "" : "s") : "";
  if (o.frames && o.seconds) return fmt::format(" after {} or {:g} s, whichever comes first", frames, *o.seconds);
  if (o.frames) return " after " + frames;
  if (o.seconds) return fmt::format(" after {:g} s", *o.seconds);
  return {};
}

}  // namespace

std::string DescribeRun(const Options& o, bool fromLaunch, std::optional<double> adsClose) {
  if (o.script) return "runs the script " + *o.script + "; the run ends with its result.";
  const std::string limit = Limit(o);
  if (!o.headless) return "the window runs until it is closed" + (limit.empty() ? "" : " or" + limit) + ".";
  const std::string pace = o.realTime ? " at real time" : " at full speed";
  if (o.autopilot && fromLaunch && limit.empty()) {
    std::string line = "the headless autopilot plays the game from launch" + pace +
                       ", levels 1 to 20 through the menus, and quits after its summary";
    if (o.realTime)
      return line + ": " + kAutopilotRealTime + " (quadtrail --headless --autopilot plays it at full speed, " +
             kAutopilotFullSpeed + "; Ctrl+C stops it).";
    return line + " (" + kAutopilotFullSpeed + ").";
  }
  const std::string who = o.autopilot ? "the headless autopilot plays" : "a headless run";
  if (!limit.empty()) return who + pace + "; it ends" + limit + ".";
  return who + pace + "; it runs until stopped (Ctrl+C)" + (o.autopilot ? " or the autopilot's summary" : "") +
         (adsClose ? fmt::format("; full-screen ads close after {:g} s", *adsClose) : "") + ".";
}

}  // namespace app
