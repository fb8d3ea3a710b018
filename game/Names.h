// The names the game's scenes are registered under and the tags its rules find objects by.
#pragma once

#include <string_view>

namespace game {

// Scenes. Scene loads, the command line's --scene and scenario scripts use these spellings.
inline constexpr std::string_view kLoadingScene = "Loading";
inline constexpr std::string_view kMainMenuScene = "MainMenu";
/// the level scene: every level, both environments and all five quads
inline constexpr std::string_view kLevelScene = "demo";
inline constexpr std::string_view kEndingScene = "Ending";
/// The scene a run starts in unless the command line names another.
inline constexpr std::string_view kLaunchScene = kLoadingScene;

// Test scenes: in the binary and reachable with --scene, never loaded by the game itself.
inline constexpr std::string_view kTestBenchScene = "TestBench";
inline constexpr std::string_view kTestTrackScene = "TestTrack";
inline constexpr std::string_view kAdsTestScene = "AdsTest";
inline constexpr std::string_view kAdsCheckScene = "AdsCheck";

/// the child of every quad's root that the chase camera follows (ChaseLookAhead)
inline constexpr std::string_view kLookAheadName = "LookAhead";

// Tags. Level files and quads are built with these, and the level's rules find objects by them.
/// the root object of every quad
inline constexpr std::string_view kPlayerTag = "Player";
/// the cargo on a quad's rack; the cargo-loss rule knows it by this tag
inline constexpr std::string_view kCargoTag = "box";
/// a level's checkpoint volume
inline constexpr std::string_view kCheckpointTag = "cube";
/// a level's finish volume
inline constexpr std::string_view kFinishTag = "win";
/// the volumes that mark the edge of the play area
inline constexpr std::string_view kBoundsTag = "WorldBounds";

}  // namespace game
