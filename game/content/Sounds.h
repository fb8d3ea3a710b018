// The game's sounds, made by code: each clip name the scenes declare gets how its samples are made.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

/// Clip names with a sound. The scenes declare these names with their lengths (ClipNamed); the
/// makers fill whatever length a clip is declared with, and loops come out seamless.
/// the engine loop: the exhaust's and drivetrain's rumble, pitched by the wheel speed
inline constexpr std::string_view kEngineClip = "QuadEngine";
/// the engine's firing note, pitched by the engine's speed
inline constexpr std::string_view kEngineNoteClip = "QuadEngineNote";
/// the starter and the engine catching, then idling until the loop and the note come in
inline constexpr std::string_view kEngineStartClip = "QuadEngineStart";
inline constexpr std::string_view kSirenClip = "QuadSiren";
inline constexpr std::string_view kCheckpointClip = "Checkpoint";
inline constexpr std::string_view kMenuMusicClip = "MenuMusic";
/// seconds the menu's music lasts before it loops: one pass of its tune at the pace it has
/// always played (four bars of 2.25 s), which the source repeats; made ahead at start, so the
/// menu's first frame does not wait for it
inline constexpr double kMenuMusicSeconds = 9.0;
inline constexpr std::string_view kEndingMusicClip = "EndingMusic";

/// the engine note's firing tone at pitch 1, and the start's idle; the vehicle's pitch (0.6..2.2) scales it
inline constexpr double kEngineToneHz = 55.0;

/// Gives ENGINE's clips a maker for every sound of the game (engine, start, siren, chime, the
/// doors, the tyres rolling over each surface's clip (game/content/Surfaces.h), the two music loops). Nothing is made
/// here: a backend that plays sound asks for the samples when a source first needs them, or makes the menu's music on a
/// worker as it opens, so headless runs never pay for them. Nothing when ENGINE has no audio state.
void InstallSounds(engine::Engine& engine);

}  // namespace game
