// The assets lookup: candidate folders in order, first one that exists wins; a host may name the folder instead.
#include "engine/core/Assets.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <system_error>

#if defined(__EMSCRIPTEN__)
// The full path of the script Node runs, or "" in a page.
EM_JS(void, NodeScriptPath, (char* out, int size), {
  if (typeof process == "object" && process.argv && process.argv.length > 1)
    stringToUTF8(require("path").resolve(process.argv[1]), out, size);
});
#endif

namespace engine {
namespace {

std::optional<std::filesystem::path>& NamedFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::string AssetsLookup::Error(std::string_view owner) const {
  std::string line = "no assets folder for " + std::string(owner) + "; looked in";
  for (size_t i = 0; i < tried.size(); ++i) line += (i ? " and " : " ") + tried[i].string();
  return line;
}

AssetsLookup FindAssets(std::vector<std::filesystem::path> candidates) {
  AssetsLookup lookup;
  lookup.tried = std::move(candidates);
  for (const auto& candidate : lookup.tried) {
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) {
      lookup.folder = candidate;
      break;
    }
  }
  return lookup;
}

std::vector<std::filesystem::path> DesktopAssetsCandidates(const std::filesystem::path& executable) {
  const std::filesystem::path bin = executable.parent_path();
  return {(bin / ".." / "share" / kAssetsApp / "assets").lexically_normal(), bin / "assets"};
}

std::filesystem::path RunningExecutable() {
#if defined(__EMSCRIPTEN__)
  // Under Node the program is the script Node runs; in a page there is no file at all.
  char path[4096] = {};
  NodeScriptPath(path, sizeof path);
  return std::filesystem::path(path);
#endif
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

void SetAssetsFolder(std::filesystem::path folder) { NamedFolder() = std::move(folder); }

const std::filesystem::path& AssetsFolder() {
  if (const auto& named = NamedFolder()) return *named;
  static const std::filesystem::path found = [] {
    const std::filesystem::path self = RunningExecutable();
    if (self.empty()) return std::filesystem::path();
    return FindAssets(DesktopAssetsCandidates(self)).folder.value_or(std::filesystem::path());
  }();
  return found;
}

}  // namespace engine
