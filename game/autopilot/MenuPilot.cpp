// The menu pilot's rules: read the screen, pick the one button a player would tap next, tap it.
#include "game/autopilot/MenuPilot.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/Names.h"
#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"
#include "game/level/LevelQueries.h"
#include "game/profile/ProfileStore.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {
namespace {

/// The whole number a label shows, its digit separators skipped ("5,000", "LEVEL 7"); 0 when it has none.
int NumberIn(const engine::GameObject* label) {
  const auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!text) return 0;
  int value = 0;
  for (char c : text->text)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

/// The digits at the end of an object's name ("Quad3" -> 3), or -1.
int IndexIn(const std::string& name) {
  const auto digits = name.find_first_of("0123456789");
  return digits == std::string::npos ? -1 : std::stoi(name.substr(digits));
}

}  // namespace

MenuPilot::MenuPilot(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

MenuPilot& MenuPilot::Install(engine::Engine& engine) {
  if (MenuPilot* existing = engine.GetService<MenuPilot>()) return *existing;
  MenuPilot& pilot = engine.AddService(std::make_unique<MenuPilot>(engine, std::cout));
  engine.AddPlatformHook([&pilot] { pilot.Step(); });
  return pilot;
}

MenuPilot* MenuPilot::Find(const engine::Engine& engine) { return engine.GetService<MenuPilot>(); }

void MenuPilot::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  if (!on && pressing_) {
    engine_.GetInput().SetMouseButton(0, false);
    pressing_ = false;
  }
  engine_.GetLog().Info(on ? "Menu pilot on." : "Menu pilot off.");
}

void MenuPilot::Step() {
  if (!on_) return;
  engine::Time& time = engine_.GetTime();
  if (pressing_) {
    // Held across one whole frame, so the dispatcher sees the press and then the release
    // wherever its own step falls among the platform hooks.
    if (time.FrameCount() < releaseAt_) return;
    engine_.GetInput().SetMouseButton(0, false);
    pressing_ = false;
    nextDecision_ = time.UnscaledNow() + settings_.tapGap;
    return;
  }
  // A full-screen ad takes every tap: wait for it to close, and a moment more for its callbacks.
  if (engine_.GamePaused()) {
    nextDecision_ = time.UnscaledNow() + settings_.settle;
    return;
  }
  const std::string& scene = engine_.GetScenes().ActiveScene();
  if (scene != scene_) {
    scene_ = scene;
    found_.clear();
    sceneSince_ = time.UnscaledNow();
    tapsInScene_ = 0;
    pickedLevel_ = 0;
    if (scene_ == kLevelScene) {
      current_.reset();
      levelStart_ = time.Now();
    }
  }
  if (scene_ == kLevelScene) DecideLevel();  // the result is noted as soon as it shows
  if (time.UnscaledNow() < sceneSince_ + settings_.settle || time.UnscaledNow() < nextDecision_) return;
  engine::GameObject* button = Decide();
  if (!button || !on_) return;
  if (tapsInScene_ >= settings_.maxTapsPerScene) {
    GiveUp();
    return;
  }
  Tap(*button);
}

engine::GameObject* MenuPilot::Decide() {
  if (scene_ == kMainMenuScene) return DecideMenu();
  if (scene_ == kLevelScene) return DecideLevel();
  if (scene_ == kEndingScene) return DecideEnding();
  return nullptr;
}

engine::GameObject* MenuPilot::DecideMenu() {
  // The layers over the panels first: the privacy notice, the quit question, the daily bonus.
  if (auto* accept = Shown("MainMenu/PrivacyPanel/AcceptBtn")) return accept;
  if (auto* no = Shown("MainMenu/QuitSetting/NoBtn")) return no;
  if (auto* close = Shown("MainMenu/BonusPanel/CloseBtn")) return close;
  if (Shown("MainMenu/loading")) return nullptr;
  if (auto* garage = Shown("MainMenu/VehiclePanel")) return DecideGarage(*garage);
  if (Shown("MainMenu/Level")) return DecideLevelList();
  if (Shown("MainMenu/ModesPanel")) return Shown("MainMenu/ModesPanel/Mode0");
  if (Shown("MainMenu/Menu")) return WantsGarage() ? Shown("MainMenu/Menu/GarageBtn") : Shown("MainMenu/Menu/PlayBtn");
  // Settings, links or the carousel: nothing to do there.
  for (const char* panel : {"MainMenu/SettingPanel", "MainMenu/LinksPanel", "MainMenu/CarouselPanel"})
    if (Shown(panel)) return Shown(std::string(panel) + "/BackBtn");
  return nullptr;
}

bool MenuPilot::WantsGarage() const { return !allOwned_ && NumberIn(Shown("MainMenu/CoinsTxt")) >= nextPrice_; }

engine::GameObject* MenuPilot::DecideGarage(engine::GameObject& garage) {
  const std::string at = "MainMenu/VehiclePanel/";
  int shown = -1;
  if (auto* quads = garage.FindChild("Quads"))
    for (engine::GameObject* quad : quads->Children())
      if (quad->ActiveInHierarchy()) shown = IndexIn(quad->Name());
  if (shown < 0) return nullptr;
  if (Shown(at + "BuyBtn")) {
    const int price = NumberIn(Shown(at + "BuyBtn/BuyPrice"));
    if (!Shown(at + "ErrorMsg") && NumberIn(Shown("MainMenu/CoinsTxt")) >= price) {
      if (std::find(bought_.begin(), bought_.end(), shown) == bought_.end()) bought_.push_back(shown);
      return Shown(at + "BuyBtn");
    }
    // Short of it: remember the price and play on until the balance covers it.
    nextPrice_ = price;
    return Shown(at + "BackBtn");
  }
  if (shown > selectedQuad_) {
    selectedQuad_ = shown;
    return Shown(at + "SelectBtn");
  }
  if (shown == kQuadCount - 1) {
    allOwned_ = true;
    return Shown(at + "BackBtn");
  }
  return Shown(at + "NextBtn");
}

engine::GameObject* MenuPilot::DecideLevelList() {
  if (WantsGarage()) return Shown("MainMenu/Level/BackBtn");
  int highest = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    auto* button = Shown("MainMenu/Level/levels/Level" + std::to_string(level));
    const auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
    if (b && b->interactable) highest = level;
  }
  if (highest == 0) return nullptr;
  if (pickedLevel_ != highest) {
    pickedLevel_ = highest;
    return Shown("MainMenu/Level/levels/Level" + std::to_string(highest));
  }
  return Shown("MainMenu/Level/PlayBtn");
}

engine::GameObject* MenuPilot::DecideLevel() {
  if (!current_) {
    const bool won = Shown("Canvas/WinPanel") != nullptr;
    if (won || Shown("Canvas/LosePanel")) {
      Played p;
      p.level = NumberIn(Shown("Canvas/levelNumb"));
      if (const JsVehicleController* quad = ActiveQuad(engine_)) p.quad = std::max(IndexIn(quad->Owner().Name()), 0);
      p.seconds = engine_.GetTime().Now() - levelStart_;
      p.won = won;
      current_ = p;
    }
  }
  // A time-out opens the pause menu over the lost level; its RESUME lets the loss end.
  if (current_ && !current_->won)
    if (auto* resume = Shown("PauseMenu/Panel/ResumeBtn")) return resume;
  return Shown("Canvas/InstructionPanel/OkButton");
}

engine::GameObject* MenuPilot::DecideEnding() {
  if (auto* no = Shown("endScreen/Canvas/QuitSetting/NoBtn")) return no;
  if (Shown("endScreen/Canvas/Loading")) return nullptr;
  engine::GameObject* leave = nullptr;
  if (Shown("endScreen/Canvas/losepanel")) {
    leave = Shown("endScreen/Canvas/losepanel/RestartBtn");
  } else if (Shown("endScreen/Canvas/winpanel")) {
    // While a quad is left to buy, the multiplied reward is worth an ad: claim it once, and go
    // on when its notice shows. With the garage bought out, the meter is declined.
    const std::string meter = "endScreen/Canvas/winpanel/Meter/";
    if (!allOwned_ && Shown(meter + "RewardBtn") && !Shown(meter + "NointernetAccess"))
      return Shown(meter + "RewardBtn");
    if (auto* decline = Shown(meter + "NoThanksBtn")) return decline;
    leave = Shown("endScreen/Canvas/winpanel/NextLevelBtn");
  }
  // The level is reported as the end screen is left, with whatever the meter paid.
  if (leave && current_) {
    current_->coinsAfter = ProfileStore(engine_.GetStore()).GetInt(ProfileKeys::coins);
    Report(*current_);
    const bool last = current_->won && current_->level >= settings_.lastLevel;
    current_.reset();
    if (last) {
      Finish();
      return nullptr;
    }
  }
  return leave;
}

void MenuPilot::Report(const Played& p) {
  played_.push_back(p);
  char line[160];
  std::snprintf(line, sizeof line, "Level %2d: quad %d, %6.1f s, %d coins after%s", p.level, p.quad, p.seconds,
                p.coinsAfter, p.won ? "" : " (lost)");
  out_ << line << std::endl;
  engine_.GetLog().Info(std::string("Menu pilot: ") + line);
}

void MenuPilot::Finish() {
  const auto lost = std::count_if(played_.begin(), played_.end(), [](const Played& p) { return !p.won; });
  const double seconds =
      std::accumulate(played_.begin(), played_.end(), 0.0, [](double sum, const Played& p) { return sum + p.seconds; });
  std::string quads;
  for (int q : bought_) quads += (quads.empty() ? "" : " ") + std::to_string(q);
  char line[200];
  std::snprintf(line, sizeof line,
                "Summary: levels %d to %d won in %zu plays (%td lost), %.1f s of game time, %d coins, quads bought: %s",
                played_.empty() ? settings_.lastLevel : played_.front().level, settings_.lastLevel, played_.size(),
                lost, seconds, played_.empty() ? 0 : played_.back().coinsAfter, quads.empty() ? "none" : quads.c_str());
  out_ << line << std::endl;
  engine_.GetLog().Info(std::string("Menu pilot: ") + line);
  if (settings_.quitAtEnd)
    engine_.GetDevice().RequestQuit();
  else
    SetOn(false);
}

void MenuPilot::GiveUp() {
  gaveUp_ = true;
  engine_.GetLog().Error("Menu pilot: " + std::to_string(tapsInScene_) + " taps in scene \"" + scene_ +
                         "\" did not lead to another scene, the last on \"" + lastTapped_ + "\"; the pilot stops.");
  if (settings_.quitAtEnd) engine_.GetDevice().RequestQuit();
  SetOn(false);
}

void MenuPilot::Tap(engine::GameObject& button) {
  ++tapsInScene_;
  lastTapped_ = button.Path();
  engine::Input& input = engine_.GetInput();
  const engine::PixelRect rect = engine::ScreenRectOf(button, engine::PointerScreenSize(engine_));
  input.SetMousePosition((rect.min + rect.max) * 0.5f);
  input.SetMouseButton(0, true);
  pressing_ = true;
  releaseAt_ = engine_.GetTime().FrameCount() + 2;
}

engine::GameObject* MenuPilot::Shown(std::string_view path) const {
  auto it = found_.find(path);
  engine::GameObject* object = it == found_.end() ? nullptr : it->second.GetLive();
  if (!object) {
    object = engine_.FindByPath(path);
    if (!object) return nullptr;
    found_.insert_or_assign(std::string(path), object);
  }
  return object->ActiveInHierarchy() ? object : nullptr;
}

}  // namespace game
