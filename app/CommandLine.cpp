// Command-line parsing with CLI11; every error is one line and exit code 2.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

#include "BuildVersion.h"

namespace app {
namespace {

/// What --help ends with: every key of the window and the gamepad's mapping (README lists the same).
constexpr const char* kKeysHelp = R"(
Keys in the window:
  W or Up arrow      throttle              S or Down arrow    brake, then reverse
  A or Left arrow    steer left            D or Right arrow   steer right
  Space              handbrake             H                  headlights
  T                  signal lights         E                  extra lights
  P                  siren                 Escape             pause (in a level), quit question (menus)
  F11                full screen           F3                 fps, frame time, draw calls, physics time
  F12                screenshot (a PNG in the data folder)
Gamepad: the left stick or d-pad steers, the right trigger throttles, the left trigger brakes;
  A headlights, B siren, X signal lights, Y extra lights, right shoulder handbrake, Start pause.)";

/// CLI11's own range checks print the whole double range; ours say what is wanted. NaN is in no
/// range, so it is refused like any number outside one.
CLI::Validator NumberIn(double low, double high, std::string what) {
  // The lambda copies low, high and what, since the validator runs during parsing, long after this
  // call has returned. An empty string means the text passed, and other text is the error CLI11
  // reports.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        try {
          std::size_t used = 0;
          // std::stod stops at the first character it cannot use, so "12abc" gives 12 with used at
          // 2; comparing used with the length refuses such tails.
          v = std::stod(text, &used);
          if (used != text.size()) return "\"" + text + "\" is not a number";
        } catch (const std::exception&) {
          // Reached for text with no number at its start and for one too large for a double, such
          // as "1e999".
          return "\"" + text + "\" is not a number";
        }
        // Written as a negated "inside" test because comparisons with NaN are false: v < low || v
        // > high would let NaN through.
        if (!(v >= low && v <= high)) return text + " is out of range: " + what;
        return {};
      },
      what);
}

/// A whole number of type T written in decimal digits only (no sign, no blanks); none for
/// anything else, a number too large for T included.
template <typename T>
std::optional<T> Digits(std::string_view text) {
  T value{};
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The empty test comes first because front() needs a character. from_chars takes a minus for
  // signed types such as long, hence the explicit refusal, and the end test catches leftovers such
  // as the "p" in "720p".
  if (text.empty() || text.front() == '-' || fault != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

/// WIDTHxHEIGHT, either case of x, each side a whole number; none for anything else.
std::optional<std::pair<long, long>> ParseSize(std::string_view text) {
  // Only the first x splits the text: "1280x720x2" leaves "720x2" as the height, which Digits
  // refuses, and "x720" fails on its empty width.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = Digits<long>(text.substr(0, x)), h = Digits<long>(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

/// Parses ARGS (after the program name). LASTWINS: a flag given twice takes its later value,
/// for a script's arguments followed by the command line's; else twice is an error.
ParseResult Parse(std::vector<std::string> args, bool lastWins) {
  // CLI11 writes into these fields by reference during cli.parse, so o has to outlive it. An
  // optional field stays empty unless its flag is given, which lets later code tell "not given"
  // from a value such as 0.
  Options o;
  CLI::App cli{"QuadTrail: drive a quad bike through twenty checkpoint levels.", "quadtrail"};
  // This has to precede the add_ calls: CLI11 copies the defaults into an option when it is added.
  if (lastWins) cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  cli.set_version_flag("--version", std::string("quadtrail ") + kVersion + " (commit " + kCommit + ")",
                       "Print the version and the commit it was built from");
  cli.footer(kKeysHelp);
  cli.add_flag("--headless", o.headless,
               "Run without a window at a fixed frame time; without --script, full-screen ads close after 5 s");
  cli.add_option("--frame-time", o.frameTime, "Seconds per headless frame (default 1/60)")
      ->check(NumberIn(1e-4, 1.0, "0.0001 to 1 second"));
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(NumberIn(0, 1e15, "0 or more"));
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of unscaled time")
      ->check(NumberIn(0, 1e12, "0 or more"));
  cli.add_flag("--real-time", o.realTime, "Pace headless frames to the wall clock");
  cli.add_option("--seed", o.seed, "Seed of the game's random draws (default: 1 for scripts, else random)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // 18446744073709551615 passes; one more overflows Digits and is refused instead of
            // wrapping round to 0.
            return Digits<std::uint64_t>(text) ? "" : "\"" + text + "\" is not a whole number from 0 to 2^64-1";
          },
          "N"));
  cli.add_option("--data-dir", o.dataDir, "Folder for the profile, analytics and logs")->type_name("DIR");
  cli.add_option("--log", o.logFile,
                 "Write the log to FILE instead of the data folder's quadtrail.log (its folder must exist)")
      ->type_name("FILE");
  cli.add_flag("--verbose", o.verbose, "Show every log line on the terminal, not only errors");
  cli.add_option("--scene", o.scene, "Start in scene NAME instead of the launch scene")->type_name("NAME");
  cli.add_option("--ads", o.ads, "Simulated ad network settings, e.g. fill=0.8,latency=2 (see README)")
      ->type_name("SETTINGS");
  cli.add_flag("--autopilot", o.autopilot,
               "Let the autopilot play: the menus by taps and every level (a script keeps only the levels); "
               "full-screen ads close after 5 s");
  cli.add_option("--script", o.script,
                 "Run the scenario script FILE, then exit (1 when an expectation fails); its \"#!\" line's "
                 "arguments apply too")
      ->type_name("FILE");
  cli.add_option("--screenshot", o.screenshot, "Window: write a PNG to PATH after --frames N, then exit")
      ->type_name("PATH");
  // Kept as text during parsing and split into two numbers afterwards; CLI11 holds a reference to
  // it too.
  std::string window;
  cli.add_option("--window", window, "Window size WxH in pixels (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            const auto size = ParseSize(text);
            if (!size) return "\"" + text + "\" is not WIDTHxHEIGHT";
            const auto [w, h] = *size;
            // The sides are compared while still long, so a huge one is refused before the
            // narrowing to int further down.
            if (w < 320 || h < 200 || w > 7680 || h > 4320) return text + " is out of range: 320x200 to 7680x4320";
            return {};
          },
          "WxH"));
  cli.add_flag("--fullscreen", o.fullScreen, "Window: start in full screen");

  try {
    // CLI11's vector overload takes its arguments from the back, so they must be given in reverse.
    // args is a copy, and the caller's order is untouched.
    std::reverse(args.begin(), args.end());
    cli.parse(args);
  } catch (const CLI::CallForHelp&) {
    // CLI11 signals help and version by exceptions derived from ParseError, so these handlers must
    // stand before the general one or both requests would end as errors with code 2.
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::CallForVersion&) {
    return {std::nullopt, 0, cli.version()};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    return {std::nullopt, 2, "quadtrail: error: " + what + " (see --help)"};
  }
  // Without --window the text is empty, ParseSize gives none and the 1280x720 defaults stay.
  if (const auto size = ParseSize(window)) {
    // The check above kept both sides within an int.
    o.windowWidth = static_cast<int>(size->first);
    o.windowHeight = static_cast<int>(size->second);
  }
  // Rules between flags wait until parsing is over, so the order of the flags does not matter.
  // This tests that --frames was given, not its value: --frames 0 counts.
  if (o.screenshot && !o.frames)
    return {std::nullopt, 2,
            "quadtrail: error: --screenshot needs --frames N, the frame it is taken after (see --help)"};
  if (o.screenshot && o.headless)
    return {std::nullopt, 2,
            "quadtrail: error: --screenshot needs the window; it cannot be taken with --headless (see --help)"};
  return {o, 0, {}};
}

std::vector<std::string> Arguments(int argc, char** argv) {
  // With argc at 0, argv + 1 would lie past the end of the range, hence the test.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) { return Parse(Arguments(argc, argv), false); }

std::vector<std::string> ScriptArguments(const std::string& scriptText, std::string& error) {
  if (!scriptText.starts_with("#!")) return {};
  // Without a newline, find gives npos; npos - 2 is still longer than any text, and substr cuts it
  // to what is there.
  const std::string_view line = std::string_view(scriptText).substr(2, scriptText.find('\n') - 2);
  std::vector<std::string> words;
  // No word and an empty word differ: blanks between words add nothing, while "" adds an empty
  // argument. Quotes do not end a word, so a"b c"d becomes the single word ab cd.
  std::optional<std::string> word;
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote && c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && i + 1 < line.size()) {
      // Stepping i over the escaped character keeps it from being read as a quote or a blank.
      // Inside single quotes, or as the line's last character, a backslash stands for itself.
      word = word.value_or("") + line[++i];
    } else if (quote) {
      *word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      // Starts the word at the opening quote, which the quoted branch above relies on when it
      // appends through *word.
      word = word.value_or("");
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // The exchange leaves no word behind, so a run of blanks pushes once. A carriage return
      // counts as a blank, so CRLF line ends do not stick to the last argument.
      if (word) words.push_back(*std::exchange(word, std::nullopt));
    } else {
      word = word.value_or("") + c;
    }
  }
  // The words are returned even then, and error is left alone otherwise, so callers pass it in
  // empty and test it afterwards.
  if (quote) error = std::string("unclosed ") + quote + " in the \"#!\" line";
  if (word) words.push_back(*word);
  return words;
}

ParseResult ParseWithScriptArguments(const std::vector<std::string>& scriptArgs, const std::string& script, int argc,
                                     char** argv) {
  // Parse answers help and version with exit code 0 and text that lacks the error prefix cut off
  // below, so these words are turned away first.
  for (const std::string& word : scriptArgs)
    if (word == "--script" || word.starts_with("--script=") || word == "--help" || word == "-h" || word == "--version")
      return {std::nullopt, 2, "quadtrail: error: " + script + ":1: the \"#!\" line cannot give " + word};
  // Parsed strictly, so a flag repeated within the "#!" line is an error, which the joined parse
  // below would let pass. The rules between flags apply here too: --screenshot on that line needs
  // its --frames there.
  ParseResult checked = Parse(scriptArgs, false);
  if (!checked.options) {
    const std::string prefix = "quadtrail: error: ";
    // Moves the script's name behind the common prefix: "quadtrail: error: X" becomes "quadtrail:
    // error: FILE:1: X".
    return {std::nullopt, 2, prefix + script + ":1: " + checked.message.substr(prefix.size())};
  }
  std::vector<std::string> both = Arguments(argc, argv);
  // The script's words go in front because the last value wins: "#! --seed 7" run with --seed 9
  // gives 9.
  both.insert(both.begin(), scriptArgs.begin(), scriptArgs.end());
  // Can still fail although the script's part passed, for example when the script asks for a
  // screenshot and the command line adds --headless.
  return Parse(both, true);
}

}  // namespace app
