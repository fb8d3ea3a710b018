// Command-line parsing with CLI11; every error is one line and exit code 2.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {
namespace {

/// CLI11's own range checks print the whole double range; ours say what is wanted.
CLI::Validator NumberIn(double low, double high, std::string what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        try {
          std::size_t used = 0;
          v = std::stod(text, &used);
          if (used != text.size()) return "\"" + text + "\" is not a number";
        } catch (const std::exception&) {
          return "\"" + text + "\" is not a number";
        }
        if (v < low || v > high) return text + " is out of range: " + what;
        return {};
      },
      what);
}

/// WIDTHxHEIGHT, either case of x; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
  char x = 0, rest = 0;
  return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && (x == 'x' || x == 'X');
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  Options o;
  CLI::App cli{"QuadTrail: drive a quad bike through twenty checkpoint levels.", "quadtrail"};
  cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
  cli.add_option("--frame-time", o.frameTime, "Seconds per headless frame (default 1/60)")
      ->check(NumberIn(1e-4, 1.0, "0.0001 to 1 second"));
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(NumberIn(0, 1e15, "0 or more"));
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of unscaled time")
      ->check(NumberIn(0, 1e12, "0 or more"));
  cli.add_flag("--real-time", o.realTime, "Pace headless frames to the wall clock");
  cli.add_option("--seed", o.seed, "Seed of the game's random draws (default: 1 for scripts, else random)");
  cli.add_option("--data-dir", o.dataDir, "Folder for the profile, analytics and logs");
  cli.add_option("--log", o.logFile, "Also write the log to FILE");
  cli.add_option("--scene", o.scene, "Start in scene NAME instead of the launch scene");
  cli.add_option("--ads", o.ads, "Simulated ad network settings, e.g. fill=0.8,latency=2 (see README)");
  cli.add_flag("--autopilot", o.autopilot,
               "Let the autopilot play: the menus by taps and every level (a script keeps only the levels); "
               "full-screen ads close after 5 s");
  cli.add_option("--script", o.script, "Run the scenario script FILE, then exit (1 when an expectation fails)");
  cli.add_option("--screenshot", o.screenshot, "Window: write a PNG to PATH after --frames N, then exit");
  std::string window;
  cli.add_option("--window", window, "Window size WxH in pixels (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            int w = 0, h = 0;
            if (!ParseSize(text, w, h)) return "\"" + text + "\" is not WIDTHxHEIGHT";
            if (w < 320 || h < 200 || w > 7680 || h > 4320) return text + " is out of range: 320x200 to 7680x4320";
            return {};
          },
          "WxH"));
  cli.add_flag("--fullscreen", o.fullScreen, "Window: start in full screen");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    return {std::nullopt, 2, "quadtrail: error: " + what + " (see --help)"};
  }
  if (!window.empty()) ParseSize(window, o.windowWidth, o.windowHeight);
  if (o.screenshot && !o.frames)
    return {std::nullopt, 2,
            "quadtrail: error: --screenshot needs --frames N, the frame it is taken after (see --help)"};
  if (o.screenshot && o.headless)
    return {std::nullopt, 2,
            "quadtrail: error: --screenshot needs the window; it cannot be taken with --headless (see --help)"};
  return {o, 0, {}};
}

}  // namespace app
