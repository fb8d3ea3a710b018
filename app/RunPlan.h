// What a run will do and how it ends, said in the run's first line on the terminal.
#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace app {

/// The unattended run from launch to its summary, about 1,070 s of game time (the full-run test).
inline constexpr const char* kAutopilotRealTime = "about 18 minutes";
inline constexpr const char* kAutopilotFullSpeed = "about 15 s";

/// One line, after "quadtrail: ", for the run OPTIONS describe (as main settled them: a window that cannot open is
/// already headless): how it ends (frames, seconds, a script's result, the autopilot's summary,
/// the window closed, or not until stopped) and, for the autopilot at real time, how long that
/// takes and how to run it at full speed. FROMLAUNCH: the run starts in the launch scene.
/// ADSCLOSE: seconds after which a full-screen ad closes by itself (none: it waits for a tap).
std::string DescribeRun(const Options& options, bool fromLaunch, std::optional<double> adsClose);

}  // namespace app
