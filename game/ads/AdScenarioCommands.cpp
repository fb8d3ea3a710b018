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

struct SlotWord {
  std::string_view word;
  std::string_view adUnitId;
  bool fullScreen;
};

constexpr SlotWord kSlots[] = {
    {"interstitial/high", kInterstitialHighAdUnitId, true},
    {"interstitial/low", kInterstitialLowAdUnitId, true},
    {"rewarded/high", kRewardedHighAdUnitId, true},
    {"rewarded/low", kRewardedLowAdUnitId, true},
    {"appopen", kAppOpenAdUnitId, true},
    {"banner", kBannerAdUnitId, false},
    {"mrec", kMrecAdUnitId, false},
};

const SlotWord* FindSlot(std::string_view word) {
  for (const SlotWord& s : kSlots)
    if (s.word == word) return &s;
  return nullptr;
}

/// The slot word of ADUNITID, or the id itself when no slot uses it.
std::string WordOf(std::string_view adUnitId) {
  for (const SlotWord& s : kSlots)
    if (s.adUnitId == adUnitId) return std::string(s.word);
  return std::string(adUnitId);
}

std::string Join(const std::vector<std::string>& words) {
  if (words.empty()) return "none";
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

std::optional<std::string> NeedSlot(const std::string& word, bool fullScreenOnly) {
  const SlotWord* slot = FindSlot(word);
  if (slot && (slot->fullScreen || !fullScreenOnly)) return std::nullopt;
  return std::string("expected ") +
         (fullScreenOnly
              ? "interstitial/high, interstitial/low, rewarded/high, rewarded/low or appopen"
              : "interstitial/high, interstitial/low, rewarded/high, rewarded/low, appopen, banner or mrec") +
         ", found \"" + word + "\"";
}

std::optional<std::string> NeedOneOf(const std::string& word, std::initializer_list<std::string_view> words) {
  std::string list;
  for (std::string_view w : words) {
    if (w == word) return std::nullopt;
    list += (list.empty() ? "" : " or ") + std::string(w);
  }
  return "expected " + list + ", found \"" + word + "\"";
}

engine::CommandResult WithNetwork(engine::ScenarioContext& c,
                                  const std::function<engine::CommandResult(engine::ads::SimulatedAdNetwork&)>& fn) {
  engine::ads::SimulatedAdNetwork* network = engine::ads::FindSimulatedAdNetwork(c.GetEngine());
  if (!network) return std::string("expected the simulated ad network, found none");
  return fn(*network);
}

/// The slot words of the loads asked for since the network's mark, in call order.
std::vector<std::string> LoadsSinceMark(const engine::ads::SimulatedAdNetwork& network) {
  std::vector<std::string> loads;
  for (const engine::ads::AdCall& call : network.CallsSince(network.Mark()))
    if (call.kind == engine::ads::AdCallKind::Load) loads.push_back(WordOf(call.unitId));
  return loads;
}

BannerSlot* BannerSlotOf(std::string_view word) {
  if (word == "banner") return BannerViewController::instance.GetLive();
  return MRECViewController::instance.GetLive();
}

std::string MissingSlot(std::string_view word) {
  std::string_view cls = word == "banner" ? BannerViewController::TypeName : MRECViewController::TypeName;
  return "expected a live " + std::string(cls) + ".instance, found none";
}

/// What the slot behind WORD holds: a ready ad, or for the banner slots a view. Null result
/// with ERROR set when the slot does not stand.
std::optional<bool> Holds(std::string_view word, std::string& error) {
  auto missing = [&](std::string_view cls) {
    error = "expected a live " + std::string(cls) + ".instance, found none";
    return std::nullopt;
  };
  if (word == "interstitial/high" || word == "interstitial/low") {
    InterstitialAdController* s = InterstitialAdController::instance.GetLive();
    if (!s) return missing(InterstitialAdController::TypeName);
    return IsReady(word == "interstitial/high" ? s->_interstitialAdHigh : s->_interstitialAdLow);
  }
  if (word == "rewarded/high" || word == "rewarded/low") {
    RewardedAdController* s = RewardedAdController::instance.GetLive();
    if (!s) return missing(RewardedAdController::TypeName);
    return IsReady(word == "rewarded/high" ? s->_rewardedAdHigh : s->_rewardedAdLow);
  }
  if (word == "appopen") {
    AppOpenAdController* s = AppOpenAdController::instance.GetLive();
    if (!s) return missing(AppOpenAdController::TypeName);
    return IsReady(s->_appOpenAd);
  }
  BannerSlot* s = BannerSlotOf(word);
  if (!s) {
    error = MissingSlot(word);
    return std::nullopt;
  }
  return s->_bannerView != nullptr;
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
             if (loads == a) return std::nullopt;
             return "expected loads " + Join(a) + " since the ads mark, found " + Join(loads);
           });
         }});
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
           if (a[0] == "none") return std::nullopt;
           return NeedSlot(a[0], true);
         },
         [](engine::ScenarioContext& c, const engine::Args& a) {
           return WithNetwork(c, [&](engine::ads::SimulatedAdNetwork& n) -> engine::CommandResult {
             auto shown = n.OnScreen();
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
           if (!holds) return error;
           if (*holds == (a[1] == "yes")) return std::nullopt;
           std::string what = FindSlot(a[0])->fullScreen ? "ready ad" : "banner view";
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
           BannerSlot* s = BannerSlotOf(a[0]);
           if (!s) return MissingSlot(a[0]);
           std::string found = !s->_bannerView ? "none" : s->_bannerView->Visible() ? "visible" : "hidden";
           if (found == a[1]) return std::nullopt;
           return "expected the " + a[0] + " view " + a[1] + ", found " + found;
         }});
}

}  // namespace

void AddAdScenarioCommands(engine::CommandTable& table) {
  AddLoadChecks(table);
  AddSlotChecks(table);
}

}  // namespace game
