// What the level benchmarks start from: a scratch folder of their own and a headless game set up
// as an unattended run sets it up.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "game/GameModule.h"
#include "game/autopilot/Autopilot.h"

namespace bench_support {

/// A new folder under the temporary directory, named by the clock; the caller removes it.
inline std::filesystem::path ScratchFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("quadtrail-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  return folder;
}

/// The desktop services in FOLDER with full-screen ads closing after 5 s, the game registered
/// and the autopilot driving (or, without AUTOPILOT, nobody at the keys); the services' error when
/// they do not install.
inline std::optional<std::string> InstallHeadlessGame(engine::Engine& engine, const std::filesystem::path& folder,
                                                      bool autopilot = true) {
  engine::DesktopServiceOptions services{folder, {}};
  services.ads.autoClose = 5.0;
  if (auto failed = engine::InstallDesktopServices(engine, services)) return failed;
  game::RegisterGame(engine);
  game::Autopilot::Install(engine).SetOn(autopilot);
  return std::nullopt;
}

}  // namespace bench_support
