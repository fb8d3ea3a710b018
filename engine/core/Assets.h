// Where the game's data files are: found from the running binary, so an installed game and the build tree both work.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The folder name under a prefix's share/ folder (PREFIX/share/quadtrail/assets).
inline constexpr const char* kAssetsApp = "quadtrail";

struct AssetsLookup {
  /// the first candidate that is a folder; empty when none is
  std::optional<std::filesystem::path> folder;
  /// every candidate, in the order looked at
  std::vector<std::filesystem::path> tried;
  /// One line naming the binary and the places looked at, for when `folder` is empty.
  std::string Error(const std::filesystem::path& executable) const;
};

/// Looks beside EXECUTABLE (a path to the binary) for the assets, in this order:
///   BIN/../share/quadtrail/assets   installed under a prefix (cmake --install, the .deb), and
///                                   the build tree's copy, which the build keeps in the same
///                                   place relative to every binary it makes (app, tests, bench)
///   BIN/assets                      a folder unpacked anywhere, the binary beside its data
AssetsLookup FindAssets(const std::filesystem::path& executable);

/// The running binary's path (/proc/self/exe), empty when the system does not say.
std::filesystem::path RunningExecutable();

/// FindAssets for the running binary, looked up once per process. The folder, or an empty path
/// when there is none (main reports that before anything loads).
const std::filesystem::path& AssetsFolder();

}  // namespace engine
