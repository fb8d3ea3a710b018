// The garage's quads as one catalogue read from assets/quads.json: each one's name, card, price, paint, build and
// tuning.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "game/content/QuadLooks.h"
#include "game/content/QuadTuning.h"

namespace game {

/// The garage holds exactly this many quads, indexed 0..kQuadCount − 1 by the profile's "player";
/// the profile keeps an ownership key for each but the free quad 0.
inline constexpr int kQuadCount = 5;

/// One quad of the garage: what it shows, what it costs, how it looks and how it drives.
struct QuadEntry {
  /// shown in the garage above the card
  std::string name;
  /// the garage's one line about the quad
  std::string card;
  /// coins; 0 for quad 0, which is free, and rising from there with each quad
  int price = 0;
  QuadPaint paint;
  QuadBuild build;
  QuadTuning tuning;
};

/// How ENTRY is drawn: its paint and build, its wheels at its tuning's radius and its size's width.
QuadLook LookOf(const QuadEntry& entry);

/// The quads in garage order, kQuadCount of them.
using QuadCatalogue = std::vector<QuadEntry>;

/// Parses TEXT, a quads file called SOURCE in error lines. On any fault returns nothing and
/// sets ERROR to one line: "SOURCE: WHERE: FAULT" (e.g. "assets/quads.json: quads[2].mass:
/// expected a number from 20 to 5000").
std::optional<QuadCatalogue> ParseQuadCatalogue(std::string_view text, std::string_view source, std::string& error);

/// Reads and parses FILE; an unreadable file is a fault like any other.
std::optional<QuadCatalogue> LoadQuadCatalogue(const std::filesystem::path& file, std::string& error);

/// The quads file that ships with the game.
std::filesystem::path QuadCatalogueFile();

/// The shipped catalogue read afresh for a scene build, or nothing with the loader's one line in
/// ENGINE's error log.
std::optional<QuadCatalogue> LoadShippedQuads(engine::Engine& engine);

/// The shipped catalogue, read at the first call and kept. The start-up content check refuses a
/// broken file before any scene is built; should it break after, this is empty, the garage shows
/// no quad and the level scene logs the fault.
const QuadCatalogue& ShippedQuads();

}  // namespace game
