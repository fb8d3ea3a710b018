// The content files the game cannot play without, checked whole before any scene is built.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace game {

/// The first fault in the quads file QUADS or the level files LEVELS (in order), as the
/// loader's one line naming the file; none when every file holds.
std::optional<std::string> CheckContentFiles(const std::filesystem::path& quads,
                                             std::span<const std::filesystem::path> levels);

/// CheckContentFiles over the files that ship with the game: the quads and levels 1..20. A broken
/// level would be one the player cannot finish and is sent back to, so it stops the start too.
std::optional<std::string> CheckShippedContent();

}  // namespace game
