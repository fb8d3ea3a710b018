// Start-up check of the shipped content, through the same loaders the scenes use.
#include "game/content/ContentCheck.h"

#include <vector>

#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"

namespace game {

std::optional<std::string> CheckContentFiles(const std::filesystem::path& quads,
                                             std::span<const std::filesystem::path> levels) {
  std::string error;
  if (!LoadQuadCatalogue(quads, error)) return error;
  for (const std::filesystem::path& level : levels)
    if (!LoadLevel(level, error)) return error;
  return std::nullopt;
}

std::optional<std::string> CheckShippedContent() {
  std::vector<std::filesystem::path> levels;
  for (int n = 1; n <= kLevelCount; ++n) levels.push_back(LevelFile(n));
  return CheckContentFiles(QuadCatalogueFile(), levels);
}

}  // namespace game
