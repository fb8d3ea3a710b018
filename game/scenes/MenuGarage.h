// The menu's quad garage, built into its panel from the quad catalogue.
#pragma once

#include "engine/core/Engine.h"
#include "game/frontend/MenuScreen.h"

namespace game {

/// Builds the garage on GARAGE with its MenuScreen: per quad of the shipped catalogue its name
/// "Quads/QuadK" and card "QuadsSpecs/CardK" in the middle and its thumbnail "ThumbK" above;
/// "PreviousBtn" and "NextBtn" to browse, "BuyBtn" (its price "BuyPrice") or "SelectBtn"
/// below, the short-balance message "ErrorMsg" over them (hidden), and a "BackBtn" to MENU.
/// The caller wires the rest of the MenuScreen by name.
MenuScreen& BuildGarage(engine::Engine& engine, engine::GameObject& garage, engine::GameObject& menu);

}  // namespace game
