// The content files the game cannot play without, checked whole before any scene is built.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace game {

struct LevelData;
struct Prop;
struct TrailLine;

/// The first fault in how LEVEL and its trail LINE lie on the map, as one line "WHERE: FAULT":
/// a checkpoint off the trail (farther than half its size), a finish away from the trail's end,
/// a volume floating over or buried in the ground, a stretch of the trail's strip under the
/// ground, a feature of its props with no room on the trail or under the ground, a prop floating
/// over or starting inside the ground or on the trail's line, or a start inside a rock or tree or
/// on ground steeper than 8 degrees; none when all holds.
std::optional<std::string> CheckLevelPlacement(const LevelData& level, const TrailLine& line);

/// How PROP stands on the ground: "stands on ground too steep" when the ground under its
/// footprint drops more than kMostFootingDrop, "floats above the ground" when it stands fast
/// above a corner of it, "starts inside the ground" when a light body starts below one; none
/// when it stands true.
std::optional<std::string> PropFootingFault(const Prop& prop);

/// The first fault in the quads file QUADS or the level files LEVELS (in order), as the
/// loader's one line naming the file, or CheckLevelPlacement's after the file's name; none when
/// every file holds.
std::optional<std::string> CheckContentFiles(const std::filesystem::path& quads,
                                             std::span<const std::filesystem::path> levels);

/// CheckContentFiles over the files that ship with the game: the quads and levels 1..20. A broken
/// level would be one the player cannot finish and is sent back to, so it stops the start too.
std::optional<std::string> CheckShippedContent();

}  // namespace game
