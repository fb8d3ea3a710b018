// The assets lookup: candidate folders relative to the binary, first one that exists wins.
#include "engine/core/Assets.h"

#include <system_error>

namespace engine {

// Turns the running binary's path into the assets folder the process shares: the link read feeds
// the candidate search, and a function-local static keeps the result. A link that cannot be read
// or a candidate that cannot be examined yields an empty value, not an exception.
std::string AssetsLookup::Error(const std::filesystem::path& executable) const {
  std::string line = "no assets folder for " + executable.string() + "; looked in";
  for (size_t i = 0; i < tried.size(); ++i) line += (i ? " and " : " ") + tried[i].string();
  return line;
}

AssetsLookup FindAssets(const std::filesystem::path& executable) {
  const std::filesystem::path bin = executable.parent_path();
  AssetsLookup lookup;
  // For /opt/game/bin/app the first candidate becomes /opt/game/share/quadtrail/assets; the parent
  // step is folded as text, without touching the disk.
  lookup.tried = {(bin / ".." / "share" / kAssetsApp / "assets").lexically_normal(), bin / "assets"};
  for (const auto& candidate : lookup.tried) {
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) {
      lookup.folder = candidate;
      break;
    }
  }
  return lookup;
}

std::filesystem::path RunningExecutable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

const std::filesystem::path& AssetsFolder() {
  static const std::filesystem::path folder = FindAssets(RunningExecutable()).folder.value_or(std::filesystem::path());
  return folder;
}

}  // namespace engine
