// The four quality presets, tuned on Mesa's software rasteriser.
#include "engine/render/RenderPreset.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/QualitySettings.h"

namespace engine {
namespace {

// Holds one row per quality level, indexed by the level itself, and PresetFor hands out references
// into this constant table.
constexpr std::array<RenderPreset, QualitySettings::kLevelCount> kPresets{{
    {220.0f, 0.6f, {0.4f, 0.8f, 1.5f}, ShadowKind::None, false, false},
    {220.0f, 0.6f, {0.4f, 0.8f, 1.5f}, ShadowKind::None, false, false},
    {380.0f, 1.0f, {0.25f, 0.5f, 1.5f}, ShadowKind::Blob, false, false},
    {600.0f, 1.0f, {2.0f, 4.0f, 8.0f}, ShadowKind::Map, true, true},
}};

}  // namespace

// Clamping keeps the index inside the table: -1 gives row 0 and 7 gives row 3.
const RenderPreset& PresetFor(int level) {
  return kPresets[static_cast<std::size_t>(std::clamp(level, 0, QualitySettings::kLevelCount - 1))];
}

}  // namespace engine
