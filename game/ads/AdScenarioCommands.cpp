// The game-aware ad commands: slot words map to the configured ad unit ids, so a script names
// a slot and tier rather than a unit id.
#include "game/ads/AdScenarioCommands.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/script/CommandSupport.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AppOpenAdController.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/MRECViewController.h"
#include "game/ads/RewardedAdController.h"

namespace game {
namespace {

using engine::script::NeedOneOf;

// Gives scenario scripts checks on ad behaviour, written with readable slot words. A fixed table
// ties each word to its ad unit id and says whether the slot is full screen; argument checks,
// lookups and failure messages all draw on it. Checks on loads and on the ad showing ask the
// simulated network and turn unit ids back into words, while checks on what a slot holds look at
// the live controller objects. In both the argument checks and the commands, an empty result means
// success and a string is the failure message.
struct SlotWord {
  std::string_view word;
  std::string_view adUnitId;
  bool fullScreen;
};

// The spelling matters beyond this table: Holds picks the controller by the part before the slash
// and the tier by "/high". The order here is also the order in which error messages list the
// words.
constexpr SlotWord kSlots[] = {
    {"interstitial/high", kInterstitialHighAdUnitId, true},
    {"interstitial/low", kInterstitialLowAdUnitId, true},
    {"rewarded/high", kRewardedHighAdUnitId, true},
    {"rewarded/low", kRewardedLowAdUnitId, true},
    {"appopen", kAppOpenAdUnitId, true},
    {"banner", kBannerAdUnitId, false},
    {"mrec", kMrecAdUnitId, false},
};

// The result points into the constant table, so it stays valid for the whole run; null means that
// no slot has this word.
const SlotWord* FindSlot(std::string_view word) {
  for (const SlotWord& s : kSlots)
    if (s.word == word) return &s;
  return nullptr;
}

/// The slot word of ADUNITID, or the id itself when no slot uses it.
std::string WordOf(std::string_view adUnitId) {
  // The first match wins, so two slots given the same id would both be reported under the earlier
  // word.
  for (const SlotWord& s : kSlots)
    if (s.adUnitId == adUnitId) return std::string(s.word);
  return std::string(adUnitId);
}

// An empty list reads "none", so a message never ends in a blank.
std::string Join(const std::vector<std::string>& words) {
  if (words.empty()) return "none";
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// Accepts a known word, unless only full-screen slots will do and it is a banner kind. With
// fullScreenOnly, "banner" gives: expected interstitial/high, interstitial/low, rewarded/high,
// rewarded/low or appopen, found "banner".
std::optional<std::string> NeedSlot(const std::string& word, bool fullScreenOnly) {
  const SlotWord* slot = FindSlot(word);
  if (slot && (slot->fullScreen || !fullScreenOnly)) return std::nullopt;
  std::vector<std::string_view> words;
  for (const SlotWord& s : kSlots)
    if (s.fullScreen || !fullScreenOnly) words.push_back(s.word);
  std::string list;
  // No separator goes before the first word, " or " before the last and a comma before the others.
  for (std::size_t i = 0; i < words.size(); ++i)
    list += std::string(i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i]);
  return "expected " + list + ", found \"" + word + "\"";
}

engine::CommandResult WithNetwork(engine::ScenarioContext& c,
                                  const std::function<engine::CommandResult(engine::ads::SimulatedAdNetwork&)>& fn) {
  engine::ads::SimulatedAdNetwork* network = engine::ads::FindSimulatedAdNetwork(c.GetEngine());
  if (!network) return std::string("expected the simulated ad network, found none");
  // Runs fn before returning, so callers can let their lambdas capture locals by reference.
  return fn(*network);
}

/// The slot words of the loads asked for since the network's mark, in call order.
std::vector<std::string> LoadsSinceMark(const engine::ads::SimulatedAdNetwork& network) {
  std::vector<std::string> loads;
  // Other kinds of call are skipped, so only loads count towards the expected list.
  for (const engine::ads::AdCall& call : network.CallsSince(network.Mark()))
    if (call.kind == engine::ads::AdCallKind::Load) loads.push_back(WordOf(call.unitId));
  return loads;
}

/// The live slot of class SLOT, or null with ERROR saying that it does not stand.
template <class Slot>
Slot* LiveSlot(std::string& error) {
  Slot* slot = Slot::instance.GetLive();
  if (!slot) error = "expected a live " + std::string(Slot::TypeName) + ".instance, found none";
  return slot;
}

/// WORD is "banner" or "mrec".
BannerSlot* BannerSlotOf(std::string_view word, std::string& error) {
  if (word == "banner") return LiveSlot<BannerViewController>(error);
  return LiveSlot<MRECViewController>(error);
}

/// What the slot behind WORD holds: a ready ad, or for the banner slots a view. Null result
/// with ERROR set when the slot does not stand.
std::optional<bool> Holds(std::string_view word, std::string& error) {
  // Also false for words without a tier, but only the two tiered branches read it.
  const bool high = word.ends_with("/high");
  if (word.starts_with("interstitial/")) {
    InterstitialAdController* s = LiveSlot<InterstitialAdController>(error);
    // With no live controller this falls through to the empty result at the end, with the error
    // already set by LiveSlot.
    if (s) return IsReady(high ? s->_interstitialAdHigh : s->_interstitialAdLow);
  } else if (word.starts_with("rewarded/")) {
    RewardedAdController* s = LiveSlot<RewardedAdController>(error);
    if (s) return IsReady(high ? s->_rewardedAdHigh : s->_rewardedAdLow);
  } else if (word == "appopen") {
    if (AppOpenAdController* s = LiveSlot<AppOpenAdController>(error)) return IsReady(s->_appOpenAd);
  } else if (BannerSlot* s = BannerSlotOf(word, error)) {
    // A view counts as held even while hidden; its visibility is a matter for the banner check.
    return s->_bannerView != nullptr;
  }
  return std::nullopt;
}

void AddLoadChecks(engine::CommandTable& t) {
  t.Add({{"expect", "ads", "loads"},
         "FMT ...",
         1,
         -1,
         [](const engine::Args& a) -> std::optional<std::string> {
           for (const std::string& w : a)
             if (auto e = NeedSlot(w, false)) return e;
           return std::nullopt;
         },
         [](engine::ScenarioContext& c, const engine::Args& a) {
           return WithNetwork(c, [&](engine::ads::SimulatedAdNetwork& n) -> engine::CommandResult {
             std::vector<std::string> loads = LoadsSinceMark(n);
             // Order and number both count: for "interstitial/high banner", the same two loads the
             // other way round fail, and so does a third load.
             if (loads == a) return std::nullopt;
             return "expected loads " + Join(a) + " since the ads mark, found " + Join(loads);
           });
         }});
  // A command of its own, since the one above needs at least one word and accepts only slot words.
  t.Add({{"expect", "ads", "no", "loads"}, "", 0, 0, nullptr, [](engine::ScenarioContext& c, const engine::Args&) {
           return WithNetwork(c, [&](engine::ads::SimulatedAdNetwork& n) -> engine::CommandResult {
             std::vector<std::string> loads = LoadsSinceMark(n);
             if (loads.empty()) return std::nullopt;
             return "expected no loads since the ads mark, found " + Join(loads);
           });
         }});
}

void AddSlotChecks(engine::CommandTable& t) {
  t.Add({{"expect", "ads", "showing"},
         "FMT|none",
         1,
         1,
         [](const engine::Args& a) -> std::optional<std::string> {
           // Let through before the slot check, which would refuse it because "none" is not in the
           // table.
           if (a[0] == "none") return std::nullopt;
           return NeedSlot(a[0], true);
         },
         [](engine::ScenarioContext& c, const engine::Args& a) {
           return WithNetwork(c, [&](engine::ads::SimulatedAdNetwork& n) -> engine::CommandResult {
             auto shown = n.OnScreen();
             // "none" stands for an empty screen, so one comparison covers both forms of the
             // command.
             std::string found = shown ? WordOf(shown->unitId) : "none";
             if (found == a[0]) return std::nullopt;
             return "expected " + a[0] + " on screen, found " + found;
           });
         }});
  t.Add({{"expect", "ads", "held"},
         "FMT yes|no",
         2,
         2,
         [](const engine::Args& a) -> std::optional<std::string> {
           if (auto e = NeedSlot(a[0], false)) return e;
           return NeedOneOf(a[1], {"yes", "no"});
         },
         [](engine::ScenarioContext&, const engine::Args& a) -> engine::CommandResult {
           std::string error;
           std::optional<bool> holds = Holds(a[0], error);
           // A missing controller fails the check whichever answer was expected: "no" means a live
           // slot that holds nothing.
           if (!holds) return error;
           if (*holds == (a[1] == "yes")) return std::nullopt;
           // FindSlot can't return null here as long as the argument check above has accepted the
           // word.
           std::string what = FindSlot(a[0])->fullScreen ? "ready ad" : "banner view";
           // The wording follows what was found, which is the opposite of what was expected. If
           // "appopen no" finds a ready ad, it reads: expected appopen to hold no ready ad, found
           // one.
           return "expected " + a[0] + (*holds ? " to hold no " : " to hold a ") + what + ", found " +
                  (*holds ? "one" : "none");
         }});
  t.Add({{"expect", "banner"},
         "banner|mrec visible|hidden|none",
         2,
         2,
         [](const engine::Args& a) -> std::optional<std::string> {
           if (auto e = NeedOneOf(a[0], {"banner", "mrec"})) return e;
           return NeedOneOf(a[1], {"visible", "hidden", "none"});
         },
         [](engine::ScenarioContext&, const engine::Args& a) -> engine::CommandResult {
           std::string error;
           BannerSlot* s = BannerSlotOf(a[0], error);
           // Expecting "none" still needs a live controller; it is the view that must be absent.
           if (!s) return error;
           // The missing view is tested first because Visible() may only be asked of a view that
           // exists.
           std::string found = !s->_bannerView ? "none" : s->_bannerView->Visible() ? "visible" : "hidden";
           if (found == a[1]) return std::nullopt;
           return "expected the " + a[0] + " view " + a[1] + ", found " + found;
         }});
}

}  // namespace

// Only adds entries to the table; the network and the controllers are looked up each time a
// command runs, so neither has to exist yet.
void AddAdScenarioCommands(engine::CommandTable& table) {
  AddLoadChecks(table);
  AddSlotChecks(table);
}

}  // namespace game
