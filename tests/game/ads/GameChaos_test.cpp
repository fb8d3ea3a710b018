// The whole game under chaos: the menu pilot and the autopilot play (from launch or the menu) while seeded
// random taps land on shown buttons, levels end every way they can, the app goes to the
// background and back, and the simulated network's fill, latency, failures, consent and closes
// vary by seed. After every frame: each scene change is a row of the flow table, and across the
// seeds every row happens; the coins follow a ledger of what each flow promises for the ads
// shown and rewarded, the wins, the purchases and the paid skips; nothing is unlocked, skipped
// or bought without its ad or its coins. A level shows one outcome, the end screen the one paid,
// and no level lingers once its result shows.
//
// More seeds (each 75 s of play, about a third of a second here):
//   QUADTRAIL_CHAOS_SEEDS=500 build/release/tests/quadtrail_tests --gtest_filter='GameChaos*'
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiTree.h"
#include "game/GameModule.h"
#include "game/Names.h"
#include "game/ads/MeterScript.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/MenuPilot.h"
#include "game/content/LevelData.h"
#include "game/flow/LoadingScene.h"
#include "game/frontend/GarageTiers.h"
#include "game/frontend/MenuScreen.h"
#include "game/frontend/PlayScreen.h"
#include "game/level/Game.h"
#include "game/level/LevelScenarioCommands.h"
#include "game/level/Pause.h"
#include "game/level/Player.h"
#include "game/level/endScreen.h"
#include "game/profile/ProfileStore.h"
#include "support/RunScript.h"
#include "support/ScratchFolder.h"

namespace {

using engine::ads::AdCall;
using engine::ads::AdCallKind;
using engine::ads::AdFormat;

constexpr double kFrame = 1.0 / 60.0;

/// The rows of the flow table: every scene change the game makes.
enum Change {
  kLaunch,             // loading scene, first frame of LoadingScene -> "MainMenu"
  kMenuToLevel,        // PlayScreen.LevelContinue -> "demo"
  kMenuToFreeMode,     // PlayScreen.ModesContinue with "Modes" 1 or 2 -> "demo"
  kTimeOut,            // Game.Lose, then Game.NextLoadScene -> "Ending"
  kWin,                // Player.Win, then Player.NextLoadScene -> "Ending"
  kPlayAreaLeft,       // Player.Lose, then Player.NextLoadScene -> "Ending"
  kCargoLost,          // loser.Lose -> "Ending"
  kPauseRestart,       // Pause.RestartBtn, then Pause.LoadSceneDemo -> "demo"
  kPauseMenu,          // Pause.MenuBtn or Pause.YesBtn, then Pause.LoadSceneJun -> "MainMenu", main panel
  kPauseSkip,          // Pause.SkipBtn when allowed -> "MainMenu", EndingBool
  kEndingRestartNext,  // endScreen.RestartBtn or endScreen.NextLevelBtn -> "MainMenu", EndingBool
  kEndingMenu,         // endScreen.MenuBtn -> "MainMenu", main panel
  kEndingSkipByAd,     // SkipLevelAd.SkipAdRewarded, then endScreen.SkipLevelReward -> "MainMenu", EndingBool
  kChangeCount
};
constexpr std::array<const char*, kChangeCount> kChangeNames = {"loading -> MainMenu",
                                                                "MainMenu -> demo (level)",
                                                                "MainMenu -> demo (free mode)",
                                                                "demo -> Ending (time-out)",
                                                                "demo -> Ending (win)",
                                                                "demo -> Ending (play area left)",
                                                                "demo -> Ending (cargo lost)",
                                                                "demo -> demo (pause restart)",
                                                                "demo -> MainMenu (pause menu)",
                                                                "demo -> MainMenu (pause skip)",
                                                                "Ending -> MainMenu (restart or next)",
                                                                "Ending -> MainMenu (menu)",
                                                                "Ending -> MainMenu (skip by ad)"};

/// What moves coins or progress, each counted when the ledger books it.
enum Booked {
  kWinPay,
  kPaidSkip,
  kPurchase,
  kBonusAd,
  kCoinsAd,
  kDoubleAd,
  kMeterAtShow,    // an interstitial under the meter: paid as it opens
  kMeterAtReward,  // a rewarded ad under the meter: paid in its reward callback
  kUnlockByAd,
  kSkipByAd,
  kBookedCount
};
constexpr std::array<const char*, kBookedCount> kBookedNames = {
    "level win",    "paid skip",           "quad bought",     "bonus ladder ad", "1000-coin ad",
    "3500-coin ad", "meter, interstitial", "meter, rewarded", "unlock by ad",    "skip by ad"};

constexpr std::array<int, 7> kLadder = {500, 700, 1000, 1500, 1800, 2000, 2500};

/// What the profile and the class-wide fields held between two frames.
struct Snapshot {
  std::string scene;
  int coins = 0, lock = 0, level = 0, bonus = 0;
  std::array<int, 4> quads{};
  int winlose = 0;
  /// coins of the meter's zone under the needle, when the meter is live (0 on an edge)
  std::optional<int> meterCoins;
};

struct Coverage {
  std::array<long, kChangeCount> changes{};
  std::array<long, kBookedCount> booked{};
};

/// One click the pointer dispatcher delivered, with the full-screen shows it asked for.
struct Click {
  std::string scene;
  std::string name;
  std::string path;
  std::vector<AdFormat> shows;
  /// its show opened (a failed one is on no screen): a reward flow pays, skips or unlocks for
  /// it as the network reports the opening, in the platform step of the same frame or the next
  bool opened = false;
};

/// How the chaos ends a level visit: the quad put where a player's driving would take it (the
/// finish, outside the play area, its cargo on the ground), or the scene's countdown set short.
enum class Shortcut { None, Finish, Outside, Cargo, Countdown };

class ChaosRun {
 public:
  explicit ChaosRun(std::uint64_t seed) : seed_(seed), rng_(seed * 7919 + 17), engine_(seed) {
    engine::DesktopServiceOptions services{folder_.path(), MixAds()};
    if (auto failed = engine::InstallDesktopServices(engine_, services)) {
      Fault("services: " + *failed);
      return;
    }
    network_ = engine::ads::FindSimulatedAdNetwork(engine_);
    if (Chance(0.15)) network_->SetInitSucceeds(false);
    game::RegisterGame(engine_);
    game::AddLevelScenarioCommands(runner_.Commands());
    MixProfile();
    game::Autopilot::Install(engine_).SetOn(true);
    pilot_ = &game::MenuPilot::Install(engine_);
    pilot_->GetSettings().quitAtEnd = false;
    // Random taps send it back to its panels now and then: more taps than a calm visit needs.
    pilot_->GetSettings().maxTapsPerScene = 400;
    // A quick player: the flows, not the pauses between taps, are what the run is for.
    pilot_->GetSettings().settle = 0.2;
    pilot_->GetSettings().tapGap = 0.15;
    pilot_->SetOn(true);
    engine::PointerDispatcher::Of(engine_)->AddClickListener([this](engine::Button& b, bool ran) {
      if (ran) OnClick(b);
    });
    before_ = Take();
    ledger_ = before_.coins;
    bonus_ = before_.bonus;
    // A third of the runs start at launch; the others in the menu, as a run started there does.
    const std::string_view start = seed % 3 == 1 ? game::kLaunchScene : game::kMainMenuScene;
    if (!game::StartGame(engine_, start)) Fault("the first scene did not start");
  }

  /// Plays SECONDS of unscaled time, or up to the first fault.
  void Play(double seconds) {
    for (long f = 0; f < std::lround(seconds / kFrame) && faults_.empty(); ++f) Step();
  }

  const std::vector<std::string>& Faults() const { return faults_; }
  const Coverage& Seen() const { return seen_; }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
  template <class T>
  T Pick(std::initializer_list<T> values) {
    std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
    return *(values.begin() + d(rng_));
  }

  engine::ads::SimulatedAdSettings MixAds() {
    engine::ads::SimulatedAdSettings ads;
    ads.fill.fill(Pick({1.0, 1.0, 0.8, 0.5, 0.0}));
    for (std::size_t f = 0; f < ads.fill.size(); ++f)
      if (Chance(0.15)) ads.fill[f] = Pick({0.0, 0.3, 1.0});
    // No rewarded ads: the reward flows fall through to the interstitials.
    if (Chance(0.15)) ads.SetFill(AdFormat::Rewarded, 0.0);
    ads.latency = Pick({0.0, 0.2, 1.5, 4.0, 30.0});
    ads.failOpen = Pick({0.0, 0.0, 0.1, 0.4});
    ads.consent = Pick({engine::ads::ConsentMode::NotRequired, engine::ads::ConsentMode::NotRequired,
                        engine::ads::ConsentMode::Required, engine::ads::ConsentMode::Error});
    // Without auto-close the test closes each ad itself, watched to the end or not.
    harnessCloses_ = Chance(0.4);
    if (!harnessCloses_) ads.autoClose = Pick({0.2, 1.0, 2.0});
    tapEvery_ = Pick({2.0, 5.0, 10.0});
    return ads;
  }

  void MixProfile() {
    ProfileStore p(engine_.GetStore());
    p.SetInt(ProfileKeys::onlyone, Chance(0.3) ? 0 : 1);
    p.SetInt(ProfileKeys::coins, Pick({0, 2400, 2600, 4900, 5000, 9000, 14500, 26000, 60000}));
    p.SetInt(ProfileKeys::LockNumber, std::uniform_int_distribution<int>(1, 20)(rng_));
    p.SetInt(ProfileKeys::LevelNumber, std::uniform_int_distribution<int>(1, p.GetInt(ProfileKeys::LockNumber))(rng_));
    p.SetInt(ProfileKeys::Bonus, std::uniform_int_distribution<int>(0, 6)(rng_));
    for (const auto& tier : game::GarageTiers())
      if (Chance(0.3)) p.SetInt(tier.key, 1);
  }

  Snapshot Take() {
    ProfileStore p(engine_.GetStore());
    Snapshot s;
    s.scene = engine_.GetScenes().ActiveScene();
    s.coins = p.GetInt(ProfileKeys::coins);
    s.lock = p.GetInt(ProfileKeys::LockNumber);
    s.level = p.GetInt(ProfileKeys::LevelNumber);
    s.bonus = p.GetInt(ProfileKeys::Bonus);
    for (std::size_t k = 0; k < s.quads.size(); ++k) s.quads[k] = p.GetInt(game::GarageTiers()[k].key);
    s.winlose = game::Player::winlose;
    s.meterCoins = MeterCoinsNow();
    return s;
  }

  /// The coins the meter would pay if asked now: the zone of the needle as MeterScript reads it.
  std::optional<int> MeterCoinsNow() {
    const auto* meter = engine_.FindFirstObjectOfType<game::MeterScript>();
    if (!meter || !meter->needle.Get()) return std::nullopt;
    const auto zone = game::MeterScript::ZoneOf(meter->needle->GetTransform().Rotation().z);
    return zone ? zone->coins : 0;
  }

  void Fault(std::string what) {
    if (faults_.empty())
      faults_.push_back("seed " + std::to_string(seed_) + ", frame " + std::to_string(engine_.GetTime().FrameCount()) +
                        " in \"" + engine_.GetScenes().ActiveScene() + "\": " + what);
  }

  // --- clicks and what each flow promises ---

  void OnClick(engine::Button& button) {
    Click click{engine_.GetScenes().ActiveScene(), button.Owner().Name(), button.Owner().Path(), {}};
    for (const AdCall& call : network_->CallsSince(callMark_))
      if (call.kind == AdCallKind::Show && call.format &&
          (*call.format == AdFormat::Rewarded || *call.format == AdFormat::Interstitial))
        click.shows.push_back(*call.format);
    callMark_ = network_->CallCount();
    if (click.shows.size() > 1) Fault(click.path + " showed " + std::to_string(click.shows.size()) + " ads in one tap");
    // Clicks land only while no ad covers the game, so an ad up now is this click's.
    click.opened = !click.shows.empty() && network_->OnScreen();
    const bool opened = click.opened;
    if (click.scene == game::kMainMenuScene) {
      if (click.path.find("/BonusPanel/Btn/") != std::string::npos && opened) {
        Book(kBonusAd, kLadder[static_cast<std::size_t>(bonus_)]);
        bonus_ = std::min(bonus_ + 1, 6);
      }
      if (click.name == "CoinsRewardBtn" && opened) Book(kCoinsAd, 1000);
      if (click.name == "DoubleRewardBtn" && opened) Book(kDoubleAd, 3500);
    }
    // One paid claim per meter: a claim after it shows no ad, and its button is hidden.
    if (click.scene == game::kEndingScene && click.name == "RewardBtn" && opened) {
      if (visit_.meterPaid) Fault("the meter showed an ad for a second claim after a paid one");
      if (click.shows.front() == AdFormat::Interstitial)
        BookMeter(kMeterAtShow, MeterCoinsNow().value_or(0));
      else
        meterAwaitsReward_ = true;
    }
    clicks_.push_back(std::move(click));
  }

  void Book(Booked what, long coins) {
    ++seen_.booked[what];
    ledger_ += coins;
  }
  /// A meter's claim, which pays once per meter: nothing on an edge, nothing after a paid claim.
  void BookMeter(Booked what, int coins) {
    if (visit_.meterPaid || coins == 0) return;
    Book(what, coins);
    visit_.meterPaid = true;
  }

  /// The level the menu's list highlights, the one its PLAY starts; 0 where no list is built.
  int HighlightedLevel() const {
    for (int level = 1; level <= game::kLevelCount; ++level) {
      const engine::GameObject* mark =
          engine_.FindByPath("MainMenu/Level/levels/Level" + std::to_string(level) + "/Selected");
      if (mark && mark->ActiveSelf()) return level;
    }
    return 0;
  }

  bool Clicked(std::string_view scene, std::initializer_list<std::string_view> names, bool withOpenedAd = false) const {
    for (const Click& c : clicks_)
      if (c.scene == scene && (!withOpenedAd || c.opened))
        for (std::string_view n : names)
          if (c.name == n) return true;
    return false;
  }

  // --- the chaos a player and a phone add ---

  /// Buttons a player could tap now: shown, interactable, on top at their centre, in sight.
  std::vector<engine::GameObject*> Tappable() {
    std::vector<engine::GameObject*> out;
    const glm::vec2 screen = engine::PointerScreenSize(engine_);
    std::vector<engine::GameObject*> stack = engine_.RootObjects();
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      for (engine::GameObject* child : o->Children()) stack.push_back(child);
      const auto* b = o->GetComponent<engine::Button>();
      if (!b || !b->AcceptsInput()) continue;
      // Quitting ends the run: the one button left alone.
      if (o->Name() == "QuitBtn" || (o->Name() == "YesBtn" && o->Parent() && o->Parent()->Name() == "QuitSetting"))
        continue;
      const engine::PixelRect rect = engine::ScreenRectOf(*o, screen);
      const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
      if (!engine::VisibleRectOf(*o, screen).Contains(centre)) continue;
      if (engine::HitTest(engine_, screen, centre).button != b) continue;
      out.push_back(o);
    }
    return out;
  }

  void Chaos() {
    const double now = engine_.GetTime().UnscaledNow();
    if (fingerDown_) {
      engine::PointerDispatcher::Of(engine_)->Release(kFinger, fingerAt_);
      fingerDown_ = false;
    } else if (now >= nextTap_) {
      RandomTap(now);
    }
    if (harnessCloses_ && network_->OnScreen() && network_->OnScreen()->secondsOnScreen > adFor_) {
      network_->Close(Chance(0.7));
      adFor_ = Pick({0.1, 0.5, 2.0});
    }
    // Now and then the phone takes the app away and gives it back.
    if (backgroundUntil_ > 0 && now >= backgroundUntil_) {
      engine_.GetDevice().SetAppState(engine::AppState::Foreground);
      backgroundUntil_ = 0;
    } else if (backgroundUntil_ == 0 && Chance(kFrame / 40.0)) {
      engine_.GetDevice().SetAppState(engine::AppState::Background);
      backgroundUntil_ = now + Pick({0.05, 1.0, 3.0});
    }
    if (visit_.scene == game::kLevelScene) LevelChaos(now);
    // A visit with an aim is the player's for a while: the pilot, quicker than any tap, waits.
    pilot_->SetOn(visit_.aim.empty() || (visit_.aimFrom && now >= *visit_.aimFrom + kAimSeconds));
  }

  /// A finger down on one of the buttons a player could tap now; up in the next step.
  void RandomTap(double now) {
    std::vector<std::string> aim = visit_.aim;
    // A level frozen by its time-out goes on once the time scale is up again: a player pauses
    // and resumes.
    const double scale = engine_.GetTime().TimeScale();
    if (visit_.timedOut && scale == 1.0) return;
    if (visit_.timedOut) aim = {scale == 0.0 ? "PauseBtn" : "ResumeBtn"};
    // A visit with an aim taps often, mostly towards it; one without taps now and then at random.
    const double every = aim.empty() ? tapEvery_ : 0.3;
    nextTap_ = now + std::exponential_distribution<double>(1.0 / every)(rng_);
    auto buttons = Tappable();
    // A driver left to the autopilot does not pause: the pause menu's ways out are aimed visits'.
    if (aim.empty() && visit_.scene == game::kLevelScene)
      std::erase_if(buttons, [](const engine::GameObject* o) { return o->Name() == "PauseBtn"; });
    if (!buttons.empty() && !visit_.aimFrom) visit_.aimFrom = now;
    if (!aim.empty() && Chance(0.8)) {
      auto aimed = buttons;
      std::erase_if(aimed, [&](const engine::GameObject* o) {
        return std::find(aim.begin(), aim.end(), o->Name()) == aim.end();
      });
      if (!aimed.empty()) buttons = aimed;
    }
    if (buttons.empty()) return;
    engine::GameObject* b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng_)];
    const engine::PixelRect rect = engine::ScreenRectOf(*b, engine::PointerScreenSize(engine_));
    fingerAt_ = (rect.min + rect.max) * 0.5f;
    engine::PointerDispatcher::Of(engine_)->Press(kFinger, fingerAt_);
    fingerDown_ = true;
  }

  void LevelChaos(double now) {
    auto* game = engine_.FindFirstObjectOfType<game::Game>();
    if (!game) return;
    if (visit_.plannedShortcut == Shortcut::Countdown && !visit_.countdownShortened) {
      // The scene's countdown, set short: a time-out fits in a short run.
      visit_.countdownShortened = true;
      game->totalTime = 3.0f;
    }
    if (game->totalTime < 0.0f) visit_.timedOut = true;
    if (visit_.shortcut != Shortcut::None || now < visit_.since + visit_.shortcutAfter) return;
    visit_.shortcut = visit_.plannedShortcut;
    const char* line = visit_.shortcut == Shortcut::Finish    ? "teleport vehicle finish\n"
                       : visit_.shortcut == Shortcut::Outside ? "teleport vehicle outside\n"
                       : visit_.shortcut == Shortcut::Cargo   ? "drop cargo\n"
                                                              : nullptr;
    // A free mode has no finish: the command fails and the level goes on.
    if (line) test_support::RunScript(engine_, runner_, line, scriptOut_);
  }

  // --- a frame and its checks ---

  void Step() {
    clicks_.clear();
    meterCoinsBefore_ = before_.meterCoins;
    callMark_ = network_->CallCount();
    const std::size_t rewardsBefore = network_->RewardsDelivered();
    engine_.RunBetweenFrames([this] { Chaos(); });
    engine_.Tick(kFrame);
    const Snapshot after = Take();
    if (network_->RewardsDelivered() > rewardsBefore && meterAwaitsReward_) {
      BookMeter(kMeterAtReward, meterCoinsBefore_.value_or(0));
      meterAwaitsReward_ = false;
    }
    if (!network_->OnScreen()) meterAwaitsReward_ = false;  // closed early, or failed to open: no reward comes
    const bool newVisit = NewVisit(after.scene);
    CheckProgress(after, newVisit);
    // The frame's clicks came before its scene load: they belong to the visit it ends.
    for (const Click& c : clicks_) visit_.clicks.push_back(c);
    if (newVisit) SceneChanged(after);
    CheckOutcome();
    if (after.coins != ledger_)
      Fault("coins " + std::to_string(after.coins) + ", the ledger says " + std::to_string(ledger_) + " (before " +
            std::to_string(before_.coins) + ")" + ClicksText());
    if (after.bonus != bonus_)
      Fault("\"Bonus\" " + std::to_string(after.bonus) + ", the ledger says " + std::to_string(bonus_) + ClicksText());
    before_ = after;
  }

  std::string ClicksText() const {
    std::string out;
    for (const Click& c : clicks_) out += (out.empty() ? "; clicked " : ", ") + c.path;
    return out;
  }

  /// A fresh build of the active scene: its key object is not the one the visit knew.
  bool NewVisit(const std::string& scene) {
    engine::GameObject* key = nullptr;
    if (scene == game::kLoadingScene) {
      if (auto* b = engine_.FindFirstObjectOfType<game::LoadingScene>()) key = &b->Owner();
    } else if (scene == game::kMainMenuScene) {
      if (auto* b = engine_.FindFirstObjectOfType<game::PlayScreen>()) key = &b->Owner();
    } else if (scene == game::kLevelScene) {
      if (auto* b = engine_.FindFirstObjectOfType<game::Game>()) key = &b->Owner();
    } else if (scene == game::kEndingScene) {
      if (auto* b = engine_.FindFirstObjectOfType<game::endScreen>()) key = &b->Owner();
    }
    if (!key || visit_.key.Get() == key) return false;
    visit_.key = key;
    return true;
  }

  /// Progress and purchases, each matched to what pays for it.
  void CheckProgress(const Snapshot& after, bool newVisit) {
    const Snapshot& b = before_;
    // A win: Player.Win pays and advances levels 1 to 19 of the level mode.
    if (b.scene == game::kLevelScene && after.scene == game::kLevelScene && b.winlose == 0 && after.winlose == 1) {
      visit_.won = true;
      if (b.level >= 1 && b.level <= 19) {
        Book(kWinPay, 1500);
        expectedLevel_ = b.level + 1;
      }
    }
    for (std::size_t k = 0; k < after.quads.size(); ++k) {
      if (after.quads[k] == b.quads[k]) continue;
      if (after.quads[k] == 1 && b.quads[k] == 0 && Clicked(game::kMainMenuScene, {"BuyBtn"}))
        Book(kPurchase, -game::GarageTiers()[k].price);
      else
        Fault("\"" + std::string(game::GarageTiers()[k].key) + "\" went from " + std::to_string(b.quads[k]) + " to " +
              std::to_string(after.quads[k]) + " without a purchase" + ClicksText());
    }
    if (after.level != b.level) {
      const bool win = expectedLevel_ == after.level;
      const bool paidSkip = after.level == b.level + 1 && Clicked(game::kLevelScene, {"SkipBtn"});
      const bool adSkip = after.level == b.level + 1 && Clicked(game::kEndingScene, {"skipAd"}, true);
      bool chosen = false;
      for (const Click& c : clicks_)
        if (c.scene == game::kMainMenuScene &&
            (c.name == "Level" + std::to_string(after.level) ||
             (c.path == "MainMenu/Level/PlayBtn" && after.level == HighlightedLevel())))
          chosen = true;
      const bool freeMode = after.level == 0 && Clicked(game::kMainMenuScene, {"Mode1", "Mode2"});
      const bool capped = newVisit && after.scene == game::kMainMenuScene && after.level == 20 && b.level > 20;
      if (paidSkip) {
        Book(kPaidSkip, -2500);
        visit_.skipTaken = true;
      }
      if (adSkip) ++seen_.booked[kSkipByAd];
      if (!(win || paidSkip || adSkip || chosen || freeMode || capped))
        Fault("\"LevelNumber\" went from " + std::to_string(b.level) + " to " + std::to_string(after.level) +
              " without a win, its coins or its ad" + ClicksText());
      expectedLevel_ = -1;
    }
    if (after.lock != b.lock) {
      const int unlocked = b.lock == 0 ? 2 : std::min(b.lock + 1, 20);
      const bool byAd = after.lock == unlocked && Clicked(game::kMainMenuScene, {"UnlockBtn"}, true);
      // The menu's creation: a first run opens level 1, and the list catches up with a level won or skipped.
      const int level = std::min(after.level, 20);
      const bool built = newVisit && after.scene == game::kMainMenuScene &&
                         (after.lock == std::max(b.lock, level) || after.lock == std::max(1, level));
      if (byAd) ++seen_.booked[kUnlockByAd];
      if (!(byAd || built))
        Fault("\"LockNumber\" went from " + std::to_string(b.lock) + " to " + std::to_string(after.lock) +
              " without its ad" + ClicksText());
    }
  }

  bool Shown(std::string_view path) const {
    const engine::GameObject* o = engine_.FindByPath(path);
    return o && o->ActiveInHierarchy();
  }

  /// One outcome per level, the one its win paid (or did not), and the level left soon after it.
  void CheckOutcome() {
    if (visit_.scene == game::kEndingScene) {
      const bool won = Shown("endScreen/Canvas/winpanel");
      if ((won || Shown("endScreen/Canvas/losepanel")) && won != visit_.afterWin)
        Fault(std::string("the end screen shows ") +
              (won ? "LEVEL COMPLETE after a level that paid no win" : "LEVEL FAILED after a level that paid its win"));
      return;
    }
    if (visit_.scene != game::kLevelScene) return;
    const bool won = Shown("Canvas/WinPanel");
    const bool lost = Shown("Canvas/LosePanel") || Shown("Canvas/Winfailtxt");
    if (won && lost) Fault("the level shows LEVEL COMPLETE and LEVEL FAILED at once");
    if (visit_.won && lost) Fault("the level shows LEVEL FAILED over the win it paid");
    if (!won && !lost) return;
    // Game time the level is the player's to watch: not under an ad, nor in the pause menu that
    // waits for them (unless the loading cover lies over it too).
    const auto* pause = engine_.FindFirstObjectOfType<game::Pause>();
    const auto* level = engine_.FindFirstObjectOfType<game::Game>();
    const bool waitsInMenu = pause && pause->PauseMenu->Enabled() && !(level && level->loadingPanel->Enabled());
    if (!engine_.GamePaused() && !waitsInMenu) visit_.afterOutcome += engine_.GetTime().UnscaledDeltaTime();
    if (visit_.afterOutcome > kMostAfterOutcome)
      Fault("still in the level " + std::to_string(kMostAfterOutcome) + " s of game time after its result showed");
  }

  void SceneChanged(const Snapshot& after) {
    const Visit old = visit_;
    const std::string& from = old.scene;
    const std::string& to = after.scene;
    std::optional<Change> change;
    if (from.empty()) {
      // The run's first scene.
    } else if (from == game::kLoadingScene && to == game::kMainMenuScene) {
      change = kLaunch;
    } else if (from == game::kMainMenuScene && to == game::kLevelScene) {
      change = after.level == 0 ? kMenuToFreeMode : kMenuToLevel;
    } else if (from == game::kLevelScene && to == game::kEndingScene) {
      if (old.won || game::Player::winlose == 1)
        change = kWin;
      else if (old.timedOut)
        change = kTimeOut;
      else if (old.shortcut == Shortcut::Cargo)
        change = kCargoLost;
      else if (old.shortcut == Shortcut::Outside)
        change = kPlayAreaLeft;
    } else if (from == game::kLevelScene && to == game::kLevelScene) {
      if (Has(old, game::kLevelScene, {"RestartBtn"})) change = kPauseRestart;
    } else if (from == game::kLevelScene && to == game::kMainMenuScene) {
      if (old.skipTaken)
        change = kPauseSkip;
      else if (Has(old, game::kLevelScene, {"MenuBtn", "YesBtn"}))
        change = kPauseMenu;
    } else if (from == game::kEndingScene && to == game::kMainMenuScene) {
      if (Has(old, game::kEndingScene, {"skipAd"}, true))
        change = kEndingSkipByAd;
      else if (Has(old, game::kEndingScene, {"RestartBtn", "NextLevelBtn"}))
        change = kEndingRestartNext;
      else if (Has(old, game::kEndingScene, {"MenuBtn"}))
        change = kEndingMenu;
    }
    if (!from.empty() && !change)
      Fault("\"" + from + "\" -> \"" + to + "\" is no change of the flow table" + ClicksText());
    if (change) {
      ++seen_.changes[*change];
      // EndingBool asks the menu to open past its main panel.
      const bool past = *change == kPauseSkip || *change == kEndingRestartNext || *change == kEndingSkipByAd;
      const bool plain = *change == kPauseMenu || *change == kEndingMenu || *change == kLaunch;
      if (to == game::kMainMenuScene && (past || plain)) {
        const engine::GameObject* menu = engine_.FindByPath("MainMenu/Menu");
        if (menu && menu->ActiveSelf() != plain)
          Fault(std::string(kChangeNames[*change]) + " opened the menu " + (plain ? "past" : "on") + " its main panel");
      }
    }
    visit_ = Visit{};
    visit_.key = old.key;
    visit_.afterWin = from == game::kLevelScene && old.won;
    visit_.scene = to;
    visit_.since = engine_.GetTime().UnscaledNow();
    visit_.aim = AimIn(to);
    if (to == game::kLevelScene && visit_.aim.empty())
      visit_.plannedShortcut = Pick({Shortcut::Finish, Shortcut::Finish, Shortcut::Finish, Shortcut::Outside,
                                     Shortcut::Cargo, Shortcut::Cargo, Shortcut::Countdown, Shortcut::Countdown});
    visit_.shortcutAfter = Pick({0.3, 1.0, 3.0});
  }

  /// The buttons a visit of SCENE leans towards, or none to leave it to the pilot and chance.
  std::vector<std::string> AimIn(const std::string& scene) {
    if (Chance(scene == game::kEndingScene ? 0.15 : scene == game::kLevelScene ? 0.7 : 0.4)) return {};
    if (scene == game::kMainMenuScene)
      return Pick<std::vector<std::string>>(
          {{"BonusBtn", "Step1", "Step2", "Step3", "Step4", "Step5", "Step6", "Step7"},
           {"CoinsRewardBtn"},
           {"CoinsRewardBtn", "DoubleRewardBtn"},
           {"DoubleRewardBtn"},
           {"UnlockBtn"},
           {"UnlockBtn"},
           {"PlayBtn", "Mode1", "Mode2"},
           {"GarageBtn", "NextBtn", "BuyBtn", "SelectBtn"}});
    // A player who can pay for a skip is the one who tries it.
    if (scene == game::kLevelScene && ledger_ >= 2500 && Chance(0.4)) return {"PauseBtn", "SkipBtn"};
    if (scene == game::kLevelScene)
      return Pick<std::vector<std::string>>(
          {{"PauseBtn", "RestartBtn"}, {"PauseBtn", "MenuBtn"}, {"PauseBtn", "ResumeBtn"}});
    if (scene == game::kEndingScene && game::Player::winlose == 1)
      return Pick<std::vector<std::string>>(
          {{"MenuBtn"}, {"RewardBtn"}, {"RewardBtn"}, {"RewardBtn"}, {"NextLevelBtn"}});
    if (scene == game::kEndingScene)
      return Pick<std::vector<std::string>>({{"MenuBtn"}, {"skipAd"}, {"skipAd"}, {"RestartBtn"}});
    return {};
  }

  struct Visit {
    std::string scene;
    engine::Ref<engine::GameObject> key;
    double since = 0.0;  // seconds of unscaled time
    std::vector<Click> clicks;
    Shortcut plannedShortcut = Shortcut::None;
    double shortcutAfter = 0.0;  // seconds of unscaled time into the visit
    Shortcut shortcut = Shortcut::None;
    bool countdownShortened = false;
    bool timedOut = false;
    bool won = false;
    bool skipTaken = false;
    /// an end screen's: the level before it paid its win
    bool afterWin = false;
    /// seconds of game time since the level's result showed
    double afterOutcome = 0.0;
    bool meterPaid = false;         // the meter's one paid claim
    std::vector<std::string> aim;   // button names the random taps lean towards
    std::optional<double> aimFrom;  // seconds of unscaled time: the first tap the visit could make
  };

  static bool Has(const Visit& v, std::string_view scene, std::initializer_list<std::string_view> names,
                  bool withOpenedAd = false) {
    for (const Click& c : v.clicks)
      if (c.scene == scene && (!withOpenedAd || c.opened))
        for (std::string_view n : names)
          if (c.name == n) return true;
    return false;
  }

  static constexpr int kFinger = 7;
  /// seconds of game time a level may stay once its result shows: its 3.2 s to the end screen, and more
  static constexpr double kMostAfterOutcome = 10.0;
  /// seconds of unscaled time an aimed visit keeps the pilot waiting, from its first tappable button
  static constexpr double kAimSeconds = 4.0;

  std::uint64_t seed_;
  std::mt19937_64 rng_;
  test_support::ScratchFolder folder_;
  engine::Engine engine_;
  engine::ads::SimulatedAdNetwork* network_ = nullptr;
  game::MenuPilot* pilot_ = nullptr;
  engine::ScenarioRunner runner_;
  std::ostringstream scriptOut_;

  bool harnessCloses_ = false;
  double tapEvery_ = 1.0;  // seconds of unscaled time between random taps, on average
  double nextTap_ = 0.0;
  bool fingerDown_ = false;
  glm::vec2 fingerAt_{0.0f};
  double adFor_ = 1.0;          // seconds an ad stays up before the test closes it
  double backgroundUntil_ = 0;  // seconds of unscaled time; 0 while in the foreground

  Snapshot before_;
  long ledger_ = 0;  // coins
  int bonus_ = 0;    // "Bonus"
  int expectedLevel_ = -1;
  bool meterAwaitsReward_ = false;
  std::optional<int> meterCoinsBefore_;
  std::size_t callMark_ = 0;
  std::vector<Click> clicks_;  // this frame's
  Visit visit_;

  std::vector<std::string> faults_;
  Coverage seen_;
};

/// seeds of the normal suite: enough that every row and every booking happens among them. The
/// meter's interstitial claim is the rarest (an end screen reached with no rewarded ad ready and an
/// interstitial loaded since the one that opened it): about one seed in fifteen meets it.
constexpr int kSeeds = 80;
/// seconds of unscaled time each seed plays
constexpr double kSeconds = 75.0;

int SeedCount() {
  if (const char* n = std::getenv("QUADTRAIL_CHAOS_SEEDS")) return std::max(1, std::atoi(n));
    // A few under the sanitizers, which make every frame many times slower: a memory check, and
    // too few to see every flow.
#if defined(__SANITIZE_ADDRESS__)
  return 3;
#else
  return kSeeds;
#endif
}

TEST(GameChaos, EveryFlowHappensAndCoinsUnlocksSkipsAndQuadsFollowTheirAdsAndCoins) {
  Coverage seen;
  const int seeds = SeedCount();
  for (int seed = 1; seed <= seeds; ++seed) {
    ChaosRun run(static_cast<std::uint64_t>(seed));
    run.Play(kSeconds);
    for (const std::string& fault : run.Faults()) ADD_FAILURE() << fault;
    for (std::size_t i = 0; i < kChangeCount; ++i) seen.changes[i] += run.Seen().changes[i];
    for (std::size_t i = 0; i < kBookedCount; ++i) seen.booked[i] += run.Seen().booked[i];
  }
  // Fewer seeds check every frame but are too few to see every flow.
  if (seeds < kSeeds) {
    std::cout << "flows counted over " << kSeeds << " seeds or more; this run played " << seeds << "\n";
    return;
  }
  std::ostringstream report;
  for (std::size_t i = 0; i < kChangeCount; ++i) {
    report << kChangeNames[i] << ": " << seen.changes[i] << "\n";
    EXPECT_GT(seen.changes[i], 0) << "no seed saw " << kChangeNames[i];
  }
  for (std::size_t i = 0; i < kBookedCount; ++i) {
    report << kBookedNames[i] << ": " << seen.booked[i] << "\n";
    EXPECT_GT(seen.booked[i], 0) << "no seed booked a " << kBookedNames[i];
  }
  std::cout << report.str();
}

}  // namespace
