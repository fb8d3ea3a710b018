// quadtrail: installs the services, registers the game, picks a host and runs it.
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/RunPlan.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/Host.h"
#if !defined(__EMSCRIPTEN__)
#include "engine/host/sdl/WindowHost.h"
#endif
#include "engine/script/ScenarioRunner.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/ads/SimulatedAdSettings.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameModule.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/MenuPilot.h"
#include "game/content/ContentCheck.h"

namespace {

/// seconds a full-screen ad stays up in an unattended run
constexpr double kAutopilotAdClose = 5.0;

int Fail(const std::string& message) {
  std::fprintf(stderr, "quadtrail: error: %s\n", engine::EscapeControl(message).c_str());
  return 2;
}

/// A start refused once the log is open: the line goes to the log file as well as the terminal.
int Refuse(engine::Log& log, const std::string& message) {
  log.Error(message);
  return 2;
}

/// The quads and level files are checked whole before any scene: a level scene built on a broken
/// one would have no quad to follow, or a level nobody can finish.
std::optional<std::string> CheckContentAtStart() { return game::CheckShippedContent(); }

/// A run asked for a window where none opens becomes what scripts/run.sh used to make of it:
/// headless at real time and, unless a script plays, the autopilot from launch.
void WithoutDisplay(app::Options& options) {
  options.headless = true;
  options.realTime = true;
  if (!options.script) options.autopilot = true;
}

/// Why this run can show no window, or none when it can.
std::optional<std::string> NoDisplay() {
#if defined(__EMSCRIPTEN__)
  // The command-line game built for the browser runs under Node, which has no window to open.
  return "the Node build has no window";
#else
  return engine::WindowHost::NoDisplay();
#endif
}

/// The window unless --headless. A window that fails to open for a reason the display check
/// cannot see (no OpenGL 3.3, the font missing) leaves the headless host at real time, with
/// NOWINDOW set to why. Null when a screenshot was asked for and no window opens.
std::unique_ptr<engine::Host> MakeHost(engine::Engine& engine, const app::Options& options,
                                       const std::filesystem::path& dataFolder, std::optional<std::string>& noWindow) {
#if !defined(__EMSCRIPTEN__)
  if (!options.headless) {
    std::string error;
    engine::WindowOptions window{
        options.windowWidth, options.windowHeight, options.fullScreen,         options.frames,
        options.screenshot,  dataFolder.string(),  options.script.has_value(), !options.autopilot && !options.script};
    if (auto host = engine::WindowHost::Create(engine, window, error)) return host;
    if (options.screenshot) {
      std::fprintf(stderr, "quadtrail: error: --screenshot: %s\n", error.c_str());
      return nullptr;
    }
    noWindow = "no window (" + error + ")";
  }
#else
  (void)dataFolder;
  (void)noWindow;
#endif
  return std::make_unique<engine::HeadlessHost>(
      engine, engine::HeadlessOptions{options.frameTime, options.frames, options.seconds,
                                      options.realTime || !options.headless});
}

/// A command line that runs nothing: help and the version as they are, an error with the words it
/// quotes from the command line escaped (they may hold any byte).
int Report(const app::ParseResult& parsed) {
  if (parsed.exitCode == 0)
    std::cout << parsed.message << '\n';
  else
    std::cerr << engine::EscapeControl(parsed.message) << '\n';
  return parsed.exitCode;
}

/// Saves held back by failed commits get a last try; a run that still loses some ends with code 3.
int KeepSaves(engine::Engine& engine, int exitCode) {
  const std::size_t unsaved = engine.GetStore().SaveHeldBack();
  if (unsaved == 0) return exitCode;
  engine.GetLog().Error(std::to_string(unsaved) + (unsaved == 1 ? " profile key was" : " profile keys were") +
                        " not saved at exit (" + engine.GetStore().SaveFault().value_or("") +
                        "); the progress they hold is lost.");
  return exitCode == 0 ? 3 : exitCode;
}

/// Reads the script OPTIONS name, if any, into SCRIPTTEXT and applies its "#!" line, which is part
/// of the run's command line (the real command line has the last word). None, or the exit code of
/// a refusal already said.
std::optional<int> TakeScript(app::Options& options, std::optional<std::string>& scriptText, int argc, char** argv) {
  if (!options.script) return std::nullopt;
  std::string error;
  scriptText = engine::ReadScriptText(*options.script, error);
  if (!scriptText) return Fail(error);
  const std::vector<std::string> extra = app::ScriptArguments(*scriptText, error);
  if (!error.empty()) return Fail(*options.script + ":1: " + error);
  if (extra.empty()) return std::nullopt;
  const app::ParseResult parsed = app::ParseWithScriptArguments(extra, *options.script, argc, argv);
  if (!parsed.options) return Report(parsed);
  options = *parsed.options;
  return std::nullopt;
}

/// The run's first line, on the terminal and in the log: how it ends, and why it is not in a window
/// when one was asked for (NOWINDOW).
void SayPlan(engine::Log& log, const app::Options& options, const std::optional<std::string>& noWindow,
             const std::string& startScene, const std::optional<double>& autoClose) {
  const std::string plan = "quadtrail: " + (noWindow ? *noWindow + "; instead " : std::string()) +
                           app::DescribeRun(options, startScene == game::kLaunchScene, autoClose);
  std::fprintf(stderr, "%s\n", engine::EscapeControl(plan).c_str());
  log.Info(plan);
}

/// The run from its first frame to its end: SCRIPT's, or the host's own; the exit code.
int Play(engine::Engine& engine, engine::Host& host, engine::ScenarioRunner& runner,
         const std::optional<engine::ParsedScript>& script) {
  if (script) {
    engine::ScenarioContext context(host, std::cout);
    engine::ScenarioOutcome outcome = runner.Run(*script, context);
    // The script's result stays the run's last line, after any line about saves lost at exit.
    const int exitCode = KeepSaves(engine, outcome.ExitCode());
    (outcome.ExitCode() == 0 ? std::cout : std::cerr) << outcome.message << '\n';
    return exitCode;
  }
  host.Run();
  // An unattended run whose pilot could not get through the menus has failed.
  const game::MenuPilot* pilot = game::MenuPilot::Find(engine);
  return KeepSaves(engine, pilot && pilot->GaveUp() ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.options) return Report(parsed);
  app::Options options = *parsed.options;
  const std::filesystem::path self = engine::RunningExecutable();
  const engine::AssetsLookup assets = engine::FindAssets(engine::DesktopAssetsCandidates(self));
  if (!assets.folder) return Fail(assets.Error(self.string()));
  engine::SetAssetsFolder(*assets.folder);
  if (auto fault = CheckContentAtStart()) return Fail(*fault);

  std::optional<std::string> scriptText;
  if (auto refused = TakeScript(options, scriptText, argc, argv)) return *refused;
  std::string error;

  // SDL would open an invisible window where there is no display; the run goes headless instead.
  std::optional<std::string> noDisplay;
  if (!options.headless) noDisplay = NoDisplay();
  if (noDisplay && options.screenshot) return Fail("--screenshot: " + *noDisplay);
  if (noDisplay) WithoutDisplay(options);

  auto adSettings = engine::ads::ParseAdSettings(options.ads);
  if (auto* e = std::get_if<std::string>(&adSettings)) return Fail("--ads: " + *e);

  // A script is checked whole before anything else happens, so a malformed one costs nothing.
  engine::ScenarioRunner runner;
  game::AddAllScenarioCommands(runner.Commands());
  std::optional<engine::ParsedScript> script;
  if (scriptText) {
    script = engine::ParseScript(*scriptText, *options.script, error);
    if (!script) return Fail(error);
    if (auto malformed = runner.Check(*script)) return Fail(*malformed);
  }

  auto dataFolder = app::ResolveDataFolder(options.dataDir, error);
  if (!dataFolder) return Fail(error);
  std::filesystem::path logFile =
      options.logFile ? std::filesystem::path(*options.logFile) : *dataFolder / "quadtrail.log";
  if (!app::PrepareDataFolder(*dataFolder, error)) {
    app::LogToFileIfWritable(logFile, error);
    return Fail(error);
  }

  std::uint64_t seed = options.seed ? *options.seed : options.script ? 1 : std::random_device{}();
  engine::Engine engine(seed);
  engine::Log& log = engine.GetLog();
  if (!log.AddFileSink(logFile, &error)) return Fail("cannot write log file " + logFile.string() + ": " + error);
  // The terminal shows the errors; the log file keeps every line.
  log.AddConsoleSink(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
  const std::string startScene = options.scene ? *options.scene : std::string(game::kLaunchScene);

  // Sound and links are for a person at the machine: a --headless run stays silent, opens
  // nothing and costs nothing for either.
  if (auto failed = engine::InstallDesktopServices(
          engine, {.dataFolder = *dataFolder,
                   .ads = std::get<engine::ads::SimulatedAdSettings>(std::move(adSettings)),
                   .sound = !options.headless,
                   .openLinks = !options.headless}))
    return Refuse(log, *failed);
  game::RegisterGame(engine);
  game::RegisterTestScenes(engine);
  if (!engine.GetScenes().Has(startScene)) return Fail("--scene: no scene named \"" + startScene + "\"");
  std::optional<std::string> noWindow = noDisplay;
  std::unique_ptr<engine::Host> host = MakeHost(engine, options, *dataFolder, noWindow);
  if (!host) return 2;
  if (noWindow) WithoutDisplay(options);
  // Nobody sits at an unattended or headless run to close an ad (a script closes its own);
  // --ads auto-close still has the last word.
  std::optional<double>& autoClose = engine::ads::FindSimulatedAdNetwork(engine)->Settings().autoClose;
  if ((options.autopilot || (options.headless && !options.script)) && !autoClose) autoClose = kAutopilotAdClose;

  SayPlan(log, options, noWindow, startScene, autoClose);
  if (options.autopilot) game::Autopilot::Install(engine).SetOn(true);
  // An unattended run also plays the menus, and quits after its summary; a script taps for itself.
  if (options.autopilot && !script) game::MenuPilot::Install(engine).SetOn(true);
  log.Info("QuadTrail starts in scene \"" + startScene + "\" with seed " + std::to_string(seed) + ".");
  game::StartGame(engine, startScene);

  return Play(engine, *host, runner, script);
}
