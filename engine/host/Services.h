// The engine services every host installs before the game registers: one call for main, tests and benchmarks.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/ads/SimulatedAdSettings.h"

namespace engine {

class Engine;

/// The profile database and the analytics events, in the data folder.
inline constexpr const char* kProfileFile = "profile.db";
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";

struct ServiceOptions {
  /// An existing, writable folder (the host prepares it); a test passes a fresh temporary one.
  std::filesystem::path dataFolder;
  /// The simulated ad network stands in for the ad SDK: there is none on this machine.
  ads::SimulatedAdSettings ads;
  /// true: sound plays through OpenAL Soft, and the host calls UpdateAudio after each frame
  /// (the window host); false: the silent backend, as headless runs, tests and benchmarks keep
  bool sound = false;
  /// Links go to the desktop's opener; false (headless runs, tests) only logs them.
  bool openLinks = false;
};

/// Opens the profile store in the data folder and installs, all owned by ENGINE: the store, the
/// render state, the audio state with its backend, the analytics logger, the simulated ad
/// network, the URL opener and the simulated store review service. Call once, before the game
/// registers and before any scene is built. On failure (the store cannot be opened) it installs
/// nothing and returns one line naming the file and the fault. Sound that cannot start is one
/// error line and the silent backend, not a failure.
std::optional<std::string> InstallServices(Engine& engine, const ServiceOptions& options);

}  // namespace engine
