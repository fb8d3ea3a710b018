// The quadtrail command line, and the arguments a script's "#!" line adds to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  std::string ads;                        ///< the simulated ad network's settings, KEY=VALUE,...
  bool autopilot = false;                 ///< the autopilot drives every level of the run
  std::optional<std::string> screenshot;  ///< window: PNG written after --frames N, then exit
  int windowWidth = 1280;                 ///< window: client area in pixels at start
  int windowHeight = 720;
  bool fullScreen = false;  ///< window: start in full screen
  /// true: every log line also goes to the terminal; false: only its errors do
  bool verbose = false;
};

struct ParseResult {
  std::optional<Options> options;  ///< none: exit with EXITCODE
  int exitCode = 0;
  std::string message;  ///< help or version text (exit 0) or a one-line error (exit 2)
};

ParseResult ParseCommandLine(int argc, char** argv);

/// The arguments of a script's first line "#! ARGS", split as a shell splits words (blanks
/// separate, '...' and "..." quote, a backslash escapes the next character) without evaluating
/// anything; none for a script without such a line. An unclosed quote is ERROR.
std::vector<std::string> ScriptArguments(const std::string& scriptText, std::string& error);

/// The command line ARGC/ARGV with SCRIPTARGS (see ScriptArguments) applied before it: a flag
/// given in both takes the command line's value. SCRIPTARGS are checked alone first, so a fault
/// there names SCRIPT; they may not name another script, ask for help or the version.
ParseResult ParseWithScriptArguments(const std::vector<std::string>& scriptArgs, const std::string& script, int argc,
                                     char** argv);

}  // namespace app
