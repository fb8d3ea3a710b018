// The front end's sounds, made by code: button clicks, coins, the win fanfare, the loss and the loading theme.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

/// Clip names with a sound; each plays as heard, wherever its source stands (two channels).
inline constexpr std::string_view kClickClip = "UiClick";
inline constexpr std::string_view kCoinClip = "Coins";
inline constexpr std::string_view kFanfareClip = "WinFanfare";
inline constexpr std::string_view kLossClip = "LoseSting";
/// a seamless loop under the loading screen
inline constexpr std::string_view kLoadingMusicClip = "LoadingTheme";

/// seconds each clip is declared with
inline constexpr double kClickSeconds = 0.07;
inline constexpr double kCoinSeconds = 0.5;
inline constexpr double kFanfareSeconds = 1.8;
inline constexpr double kLossSeconds = 1.4;
inline constexpr double kLoadingMusicSeconds = 12.0;

/// Gives ENGINE's clips a maker for each of these sounds; nothing is made until a backend that
/// plays sound asks. Nothing when ENGINE has no audio state.
void InstallFrontSounds(engine::Engine& engine);

}  // namespace game
