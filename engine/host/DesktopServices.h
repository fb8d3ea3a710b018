// The desktop's services for InstallServices: what main, tests and benchmarks install in one call.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/host/Services.h"
#include "engine/services/ads/SimulatedAdSettings.h"

namespace engine {

/// The profile database and the analytics events, in the data folder.
inline constexpr const char* kProfileFile = "profile.db";
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";

struct DesktopServiceOptions {
  /// An existing, writable folder (the host prepares it); a test passes a fresh temporary one.
  std::filesystem::path dataFolder;
  /// The simulated ad network stands in for the ad SDK: there is none on this machine.
  ads::SimulatedAdSettings ads;
  /// true: sound plays through OpenAL Soft (the window); false: the silent backend, as headless
  /// runs, tests and benchmarks keep
  bool sound = false;
  /// Links go to the desktop's opener (xdg-open); false (headless runs, tests) only logs them.
  bool openLinks = false;
};

/// The desktop's HostServices: the SQLite store in the data folder, OpenAL Soft when `sound`,
/// xdg-open when `openLinks`, the simulated ad network with `ads`, analytics in the data
/// folder. The store is the one part that can fail: then one line naming the file and the fault,
/// and nothing else opened. Sound that cannot start is one error line and the silent backend.
std::variant<HostServices, std::string> DesktopServices(Engine& engine, const DesktopServiceOptions& options);

/// DesktopServices, installed with InstallServices; on failure nothing is installed and the line
/// comes back.
std::optional<std::string> InstallDesktopServices(Engine& engine, const DesktopServiceOptions& options);

}  // namespace engine
