// The quadtrail command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  double frameTime = 1.0 / 60.0;
  std::optional<long> frames;
  std::optional<double> seconds;
  bool realTime = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> logFile;
  std::optional<std::string> scene;
  std::optional<std::string> script;
  std::string ads;                        // the simulated ad network's settings, KEY=VALUE,...
  bool autopilot = false;                 // the autopilot drives every level of the run
  std::optional<std::string> screenshot;  // window: PNG written after --frames N, then exit
  int windowWidth = 1280;                 // window: client area in pixels at start
  int windowHeight = 720;
  bool fullScreen = false;  // window: start in full screen
};

struct ParseResult {
  std::optional<Options> options;  // none: exit with EXITCODE
  int exitCode = 0;
  std::string message;  // help text (exit 0) or a one-line error (exit 2)
};

ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace app
