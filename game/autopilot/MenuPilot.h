// The menu pilot: plays the front end of an unattended run by tapping what a player would tap.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/content/LevelData.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

/// An engine service that runs in the frame's platform step, beside the level Autopilot (which
/// drives the quad; this one never touches the keys). It looks at what the screen shows — the
/// scene, the panels that are up, their texts — and taps one button at a time with the primary
/// mouse button, so every tap goes through the PointerDispatcher like a player's: from the menu,
/// mode 0 and the highest open level; "NEXT LEVEL" on a win, "RESTART" on a loss; the next quad
/// bought and selected as soon as the balance shown covers its price; the end screen's
/// multiplied reward claimed while a quad is left to buy (the win pay alone never buys the
/// garage out in 20 levels), declined after; every other offer closed untaken.
/// Each level played is reported as one line on its out stream and in the log, and after the
/// last level is won a summary, then (if asked) the game quits.
class MenuPilot {
 public:
  struct Settings {
    int lastLevel = kLevelCount;  ///< the run is over once this level is won
    bool quitAtEnd = true;        ///< after the summary, ask the device to quit; else the pilot turns itself off
    double settle = 0.5;          ///< seconds of unscaled time a new scene is left to set itself up before a tap
    double tapGap = 0.3;          ///< seconds of unscaled time between a tap's release and the next decision
    /// taps in one visit of a scene before the pilot gives up on leaving it: a visit takes
    /// fewer than twenty, so a flow that never reaches its scene is stopped, not tapped forever
    int maxTapsPerScene = 60;
  };
  /// One level played to its result.
  struct Played {
    int level = 0;
    int quad = 0;          ///< index of the quad that drove it
    double seconds = 0.0;  ///< seconds of scaled time from the level's start to its result panel
    bool won = false;
    int coinsAfter = 0;  ///< the stored balance as the end screen is left
  };

  MenuPilot(engine::Engine& engine, std::ostream& out);
  MenuPilot(const MenuPilot&) = delete;
  MenuPilot& operator=(const MenuPilot&) = delete;

  /// ENGINE's menu pilot, made and hooked into the platform step on first use (switched off),
  /// reporting on standard output.
  static MenuPilot& Install(engine::Engine& engine);
  static MenuPilot* Find(const engine::Engine& engine);

  void SetOn(bool on);
  bool IsOn() const { return on_; }
  Settings& GetSettings() { return settings_; }
  const std::vector<Played>& History() const { return played_; }
  /// The pilot stopped because a scene was never left (see Settings::maxTapsPerScene).
  bool GaveUp() const { return gaveUp_; }

  /// The platform step; public for the hook only.
  void Step();

 private:
  /// The button to tap now, or null to wait.
  engine::GameObject* Decide();
  engine::GameObject* DecideMenu();
  engine::GameObject* DecideGarage(engine::GameObject& garage);
  engine::GameObject* DecideLevelList();
  engine::GameObject* DecideLevel();
  engine::GameObject* DecideEnding();
  /// The player would go to the garage: a quad is left to buy and the balance may cover it.
  bool WantsGarage() const;
  void Report(const Played& played);
  void Finish();
  /// One error line naming the scene and the button, then quit (if asked) and off.
  void GiveUp();
  void Tap(engine::GameObject& button);
  /// The object at PATH when it is shown, else null.
  engine::GameObject* Shown(std::string_view path) const;

  engine::Engine& engine_;
  std::ostream& out_;
  Settings settings_;
  bool on_ = false;

  std::string scene_;
  /// Objects found by path in this visit of the scene: the level's are asked after every frame.
  /// A path not found is looked up again, so a panel made later in the visit is still seen.
  mutable std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> found_;
  double sceneSince_ = 0.0;  ///< seconds of unscaled time
  int tapsInScene_ = 0;      ///< taps since the scene became active
  std::string lastTapped_;   ///< path of the button last tapped
  bool gaveUp_ = false;
  bool pressing_ = false;
  std::uint64_t releaseAt_ = 0;  ///< frame count at which the held button goes up
  double nextDecision_ = 0.0;    ///< seconds of unscaled time

  // What a player keeps in mind between screens.
  int pickedLevel_ = 0;   ///< the level button last tapped on the list, 0 for none
  int selectedQuad_ = 0;  ///< the quad last selected in the garage
  int nextPrice_ = 0;     ///< coins of the cheapest quad still for sale, as the garage showed it
  bool allOwned_ = false;
  std::vector<int> bought_;
  std::optional<Played> current_;  ///< the level on screen, once its result panel showed
  double levelStart_ = 0.0;        ///< seconds of scaled time
  std::vector<Played> played_;
};

}  // namespace game
