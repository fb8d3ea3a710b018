// Where the game's data files are: named by the host, or found from the running binary on the desktop.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The folder name under a prefix's share/ folder (PREFIX/share/quadtrail/assets).
inline constexpr const char* kAssetsApp = "quadtrail";

struct AssetsLookup {
  /// the first candidate that is a folder; empty when none is
  std::optional<std::filesystem::path> folder;
  /// every candidate, in the order looked at
  std::vector<std::filesystem::path> tried;
  /// One line naming OWNER (the binary) and the places looked at, for when `folder` is empty.
  std::string Error(std::string_view owner) const;
};

/// The first of CANDIDATES that is a folder, looked at in their order.
AssetsLookup FindAssets(std::vector<std::filesystem::path> candidates);

/// Where a desktop binary at EXECUTABLE keeps its assets, in the order to look:
///   BIN/../share/quadtrail/assets   installed under a prefix (cmake --install, the .deb), and
///                                   the build tree's copy, which the build keeps in the same
///                                   place relative to every binary it makes (app, tests, bench)
///   BIN/assets                      a folder unpacked anywhere, the binary beside its data
std::vector<std::filesystem::path> DesktopAssetsCandidates(const std::filesystem::path& executable);

/// The running binary's path (/proc/self/exe), empty when the system does not say.
std::filesystem::path RunningExecutable();

/// Names the assets folder for the rest of the process. The host calls it before anything loads:
/// main with the folder its lookup found, a host without /proc/self/exe with the folder it has.
void SetAssetsFolder(std::filesystem::path folder);

/// The folder SetAssetsFolder named; until it is called, the desktop lookup from the running
/// binary, made once (tests and benchmarks find the build tree's copy so). An empty path when
/// there is none (main reports that before anything loads).
const std::filesystem::path& AssetsFolder();

}  // namespace engine
