// The scenario commands of the simulated ad network: its settings, its failures, the ad on screen.
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "engine/services/ads/SimulatedAdNetwork.h"

namespace engine::ads {
namespace {

// Adds the scenario commands that steer the simulated ad network: its settings and forced
// failures, and the closing or rewarding of the ad on screen. Each handler looks the network up
// through WithNetwork when it runs, and most are built by Control, which reports success once the
// change is made. Handlers dereference parsed words without checking them, so they depend on the
// command's validator having accepted those words first. A failure note, added last, explains
// failures of other commands while an ad covers the game.
constexpr std::string_view kNoAdOnScreen = "expected a full-screen ad on screen, found none";

using script::NeedNonNegative;
using script::NeedOneOf;
using script::ParseNumber;

// Returns none for a good word, as validators do, and otherwise an error listing the accepted
// words.
std::optional<std::string> NeedFormat(const std::string& word) {
  if (ParseAdFormat(word)) return std::nullopt;
  return fmt::format("expected a format ({}), found \"{}\"", AdFormatWords(), word);
}

std::optional<std::string> NeedFullScreenFormat(const std::string& word) {
  auto format = ParseAdFormat(word);
  // Two separate checks: a word can be a known ad format and still have no full-screen
  // counterpart. FullScreenOf dereferences both results, so its commands need this validator
  // rather than NeedFormat.
  if (format && ToFullScreenFormat(*format)) return std::nullopt;
  return fmt::format("expected a full-screen format ({}), found \"{}\"", AdFormatWords(true), word);
}

// The words below have passed their command's validator.
FullScreenFormat FullScreenOf(const std::string& word) { return *ToFullScreenFormat(*ParseAdFormat(word)); }

ConsentMode ConsentModeOf(const std::string& word) {
  if (word == "error") return ConsentMode::Error;
  // Any word other than "error" and "required" ends up as NotRequired, so the validator must keep
  // unknown words out.
  return word == "required" ? ConsentMode::Required : ConsentMode::NotRequired;
}

/// Runs FN on the engine's simulated network, or fails when another ad SDK (or none) is installed.
CommandResult WithNetwork(ScenarioContext& c, const std::function<CommandResult(SimulatedAdNetwork&)>& fn) {
  // Looked up on each run rather than kept in the command, because commands are registered once
  // and receive their engine only through the context.
  SimulatedAdNetwork* network = FindSimulatedAdNetwork(c.GetEngine());
  if (!network) return std::string("expected the simulated ad network, found none");
  return fn(*network);
}

/// A command that changes the network and cannot fail once the network is there.
std::function<CommandResult(ScenarioContext&, const Args&)> Control(
    std::function<void(SimulatedAdNetwork&, const Args&)> act) {
  // ACT is moved into the returned handler, which outlives this call. The inner lambda may capture
  // by reference because WithNetwork calls it before returning.
  return [act = std::move(act)](ScenarioContext& c, const Args& a) {
    return WithNetwork(c, [&](SimulatedAdNetwork& n) -> CommandResult {
      act(n, a);
      return std::nullopt;
    });
  };
}

void AddNetworkControls(CommandTable& t) {
  t.Add({{"ads", "fill"},
         "FORMAT on|off",
         2,
         2,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = NeedFormat(a[0])) return e;
           return NeedOneOf(a[1], {"on", "off"});
         },
         Control([](SimulatedAdNetwork& n, const Args& a) {
           // The script's switch maps to the two ends of a numeric fill setting: "on" is 1.0 and
           // "off" is 0.0.
           n.Settings().SetFill(*ParseAdFormat(a[0]), a[1] == "on" ? 1.0 : 0.0);
         })});
  t.Add({{"ads", "latency"},
         "SECONDS",
         1,
         1,
         [](const Args& a) { return NeedNonNegative(a[0], "seconds"); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.Settings().latency = *ParseNumber(a[0]); })});
  // Only the format is validated; the error text is passed on as the script wrote it.
  t.Add({{"ads", "fail", "next-load"},
         "FORMAT \"ERROR\"",
         2,
         2,
         [](const Args& a) { return NeedFormat(a[0]); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.FailNextLoad(*ParseAdFormat(a[0]), a[1]); })});
  // Takes full-screen formats only, unlike next-load, since the handler converts the word with
  // FullScreenOf.
  t.Add({{"ads", "fail", "next-show"},
         "FORMAT \"ERROR\"",
         2,
         2,
         [](const Args& a) { return NeedFullScreenFormat(a[0]); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.FailNextShow(FullScreenOf(a[0]), a[1]); })});
  t.Add({{"ads", "expire"},
         "FORMAT",
         1,
         1,
         [](const Args& a) { return NeedFullScreenFormat(a[0]); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.ExpireHeld(FullScreenOf(a[0])); })});
  t.Add({{"ads", "init"},
         "ok|fail",
         1,
         1,
         [](const Args& a) {
           return NeedOneOf(a[0], {"ok", "fail"});
         },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.SetInitSucceeds(a[0] == "ok"); })});
  t.Add({{"ads", "consent"},
         "not-required|required|error [\"TEXT\"]",
         1,
         2,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = NeedOneOf(a[0], {"not-required", "required", "error"})) return e;
           // The word count alone would let a text follow any mode; this refuses lines such as:
           // ads consent required "x".
           if (a.size() == 2 && a[0] != "error") return "only error takes a TEXT";
           return std::nullopt;
         },
         Control([](SimulatedAdNetwork& n, const Args& a) {
           SimulatedAdSettings& s = n.Settings();
           s.consent = ConsentModeOf(a[0]);
           // Without a text the default from a fresh settings object is put back, so the text of
           // an earlier "ads consent error" line does not linger.
           s.consentError = a.size() == 2 ? a[1] : SimulatedAdSettings{}.consentError;
         })});
  t.Add({{"ads", "mark"}, "", 0, 0, nullptr, Control([](SimulatedAdNetwork& n, const Args&) { n.SetMark(); })});
}

void AddScreenCommands(CommandTable& t) {
  // Registers "ads close" with true and "ads close early" with false. The flag is captured by
  // value because the handlers run long after the loop variable is gone.
  for (bool watched : {true, false}) {
    std::vector<std::string> keywords = {"ads", "close"};
    if (!watched) keywords.push_back("early");
    t.Add({keywords, "", 0, 0, nullptr, [watched](ScenarioContext& c, const Args&) {
             return WithNetwork(c, [&](SimulatedAdNetwork& n) -> CommandResult {
               // The conversion is spelled out because a string_view does not turn into a
               // std::string implicitly.
               if (!n.Close(watched)) return std::string(kNoAdOnScreen);
               return std::nullopt;
             });
           }});
  }
  t.Add({{"ads", "reward"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) {
           return WithNetwork(c, [&](SimulatedAdNetwork& n) -> CommandResult {
             // Read before the reward is reported, which separates the two failures: no ad at all,
             // or an ad that takes no reward, whose format is then named in the error.
             auto shown = n.OnScreen();
             if (!shown) return std::string(kNoAdOnScreen);
             if (!n.ReportReward())
               return fmt::format("expected a rewarded ad on screen, found {}",
                                  AdFormatName(ToAdFormat(shown->format)));
             return std::nullopt;
           });
         }});
}

/// A failure while a full-screen ad is up says so: the game is paused under it, so nothing a
/// script waits for in the game can happen until the ad closes. The ad commands' own failures
/// say what is on screen already.
void AddOnScreenNote(CommandTable& t) {
  t.AddFailureNote([](ScenarioContext& c, const CommandDef& failed) -> std::optional<std::string> {
    const auto& k = failed.keywords;
    // The size check comes before k[1] is read, as a command may have a single keyword. A failed
    // "expect text" can get the note; "expect banner" and "ads close" do not.
    if (k[0] == "ads" || (k[0] == "expect" && k.size() > 1 && (k[1] == "ads" || k[1] == "banner"))) return std::nullopt;
    SimulatedAdNetwork* network = FindSimulatedAdNetwork(c.GetEngine());
    // A missing network counts as no ad here, not as an error, since the note only adds to a
    // failure already being reported.
    const std::optional<ShownAd> shown = network ? network->OnScreen() : std::nullopt;
    if (!shown) return std::nullopt;
    return fmt::format(
        "a full-screen {} ad has been on screen for {:.1f} s: the game is paused under it until "
        "it closes (ads close)",
        InfoOf(shown->format).name, shown->secondsOnScreen);
  });
}

}  // namespace

void AddAdCommands(CommandTable& table) {
  AddNetworkControls(table);
  AddScreenCommands(table);
  AddOnScreenNote(table);
}

}  // namespace engine::ads
