// The scenario commands of the ad network, the device's reachability and app state, and the wall clock.
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "engine/services/ads/SimulatedAdNetwork.h"

namespace engine::ads {
namespace {

constexpr std::string_view kNoAdOnScreen = "expected a full-screen ad on screen, found none";

using script::ParseNumber;

std::optional<std::string> NeedNonNegative(const std::string& word, std::string_view unit) {
  auto v = ParseNumber(word);
  if (!v || *v < 0.0) return fmt::format("expected {}, 0 or more, found \"{}\"", unit, word);
  return std::nullopt;
}

std::optional<std::string> NeedFormat(const std::string& word) {
  if (ParseAdFormat(word)) return std::nullopt;
  return fmt::format("expected a format (interstitial, rewarded, appopen, banner, mrec), found \"{}\"", word);
}

std::optional<std::string> NeedFullScreenFormat(const std::string& word) {
  auto format = ParseAdFormat(word);
  if (format && ToFullScreenFormat(*format)) return std::nullopt;
  return fmt::format("expected a full-screen format (interstitial, rewarded, appopen), found \"{}\"", word);
}

std::optional<std::string> NeedOneOf(const std::string& word, std::initializer_list<std::string_view> words) {
  std::string list;
  for (std::string_view w : words) {
    if (w == word) return std::nullopt;
    list += (list.empty() ? "" : " or ") + std::string(w);
  }
  return fmt::format("expected {}, found \"{}\"", list, word);
}

// The words below have passed their command's validator.
FullScreenFormat FullScreenOf(const std::string& word) { return *ToFullScreenFormat(*ParseAdFormat(word)); }

ConsentMode ConsentModeOf(const std::string& word) {
  if (word == "error") return ConsentMode::Error;
  return word == "required" ? ConsentMode::Required : ConsentMode::NotRequired;
}

NetworkReachability ReachabilityOf(const std::string& word) {
  if (word == "none") return NetworkReachability::NotReachable;
  return word == "carrier" ? NetworkReachability::ReachableViaCarrierDataNetwork
                           : NetworkReachability::ReachableViaLocalAreaNetwork;
}

/// Runs FN on the engine's simulated network, or fails when another ad SDK (or none) is installed.
CommandResult WithNetwork(ScenarioContext& c, const std::function<CommandResult(SimulatedAdNetwork&)>& fn) {
  SimulatedAdNetwork* network = FindSimulatedAdNetwork(c.GetEngine());
  if (!network) return std::string("expected the simulated ad network, found none");
  return fn(*network);
}

/// A command that changes the network and cannot fail once the network is there.
std::function<CommandResult(ScenarioContext&, const Args&)> Control(
    std::function<void(SimulatedAdNetwork&, const Args&)> act) {
  return [act = std::move(act)](ScenarioContext& c, const Args& a) {
    return WithNetwork(c, [&](SimulatedAdNetwork& n) -> CommandResult {
      act(n, a);
      return std::nullopt;
    });
  };
}

void AddNetworkControls(CommandTable& t) {
  t.Add({{"ads", "fill"}, "FORMAT on|off", 2, 2,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = NeedFormat(a[0])) return e;
           return NeedOneOf(a[1], {"on", "off"});
         },
         Control([](SimulatedAdNetwork& n, const Args& a) {
           n.Settings().SetFill(*ParseAdFormat(a[0]), a[1] == "on" ? 1.0 : 0.0);
         })});
  t.Add({{"ads", "latency"}, "SECONDS", 1, 1, [](const Args& a) { return NeedNonNegative(a[0], "seconds"); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.Settings().latency = *ParseNumber(a[0]); })});
  t.Add({{"ads", "fail", "next-load"}, "FORMAT \"ERROR\"", 2, 2, [](const Args& a) { return NeedFormat(a[0]); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.FailNextLoad(*ParseAdFormat(a[0]), a[1]); })});
  t.Add({{"ads", "fail", "next-show"}, "FORMAT \"ERROR\"", 2, 2,
         [](const Args& a) { return NeedFullScreenFormat(a[0]); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.FailNextShow(FullScreenOf(a[0]), a[1]); })});
  t.Add({{"ads", "expire"}, "FORMAT", 1, 1, [](const Args& a) { return NeedFullScreenFormat(a[0]); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.ExpireHeld(FullScreenOf(a[0])); })});
  t.Add({{"ads", "init"}, "ok|fail", 1, 1, [](const Args& a) { return NeedOneOf(a[0], {"ok", "fail"}); },
         Control([](SimulatedAdNetwork& n, const Args& a) { n.SetInitSucceeds(a[0] == "ok"); })});
  t.Add({{"ads", "consent"}, "not-required|required|error [\"TEXT\"]", 1, 2,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = NeedOneOf(a[0], {"not-required", "required", "error"})) return e;
           if (a.size() == 2 && a[0] != "error") return "only error takes a TEXT";
           return std::nullopt;
         },
         Control([](SimulatedAdNetwork& n, const Args& a) {
           SimulatedAdSettings& s = n.Settings();
           s.consent = ConsentModeOf(a[0]);
           s.consentError = a.size() == 2 ? a[1] : SimulatedAdSettings{}.consentError;
         })});
  t.Add({{"ads", "mark"}, "", 0, 0, nullptr, Control([](SimulatedAdNetwork& n, const Args&) { n.SetMark(); })});
}

void AddScreenCommands(CommandTable& t) {
  for (bool watched : {true, false}) {
    std::vector<std::string> keywords = {"ads", "close"};
    if (!watched) keywords.push_back("early");
    t.Add({keywords, "", 0, 0, nullptr, [watched](ScenarioContext& c, const Args&) {
             return WithNetwork(c, [&](SimulatedAdNetwork& n) -> CommandResult {
               if (!n.Close(watched)) return std::string(kNoAdOnScreen);
               return std::nullopt;
             });
           }});
  }
  t.Add({{"ads", "reward"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) {
           return WithNetwork(c, [&](SimulatedAdNetwork& n) -> CommandResult {
             auto shown = n.OnScreen();
             if (!shown) return std::string(kNoAdOnScreen);
             if (!n.ReportReward())
               return fmt::format("expected a rewarded ad on screen, found {}",
                                  AdFormatName(ToAdFormat(shown->format)));
             return std::nullopt;
           });
         }});
}

void AddDeviceCommands(CommandTable& t) {
  t.Add({{"network"}, "none|carrier|local", 1, 1,
         [](const Args& a) { return NeedOneOf(a[0], {"none", "carrier", "local"}); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetDevice().SetReachability(ReachabilityOf(a[0]));
           return std::nullopt;
         }});
  for (AppState state : {AppState::Background, AppState::Foreground}) {
    t.Add({{"app", state == AppState::Background ? "background" : "foreground"}, "", 0, 0, nullptr,
           [state](ScenarioContext& c, const Args&) -> CommandResult {
             c.GetEngine().GetDevice().SetAppState(state);
             return std::nullopt;
           }});
  }
  t.Add({{"clock", "advance"}, "HOURS", 1, 1, [](const Args& a) { return NeedNonNegative(a[0], "hours"); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetDevice().AdvanceClock(std::chrono::seconds(std::llround(*ParseNumber(a[0]) * 3600.0)));
           return std::nullopt;
         }});
}

}  // namespace

void AddAdCommands(CommandTable& table) {
  AddNetworkControls(table);
  AddScreenCommands(table);
  AddDeviceCommands(table);
}

}  // namespace engine::ads
