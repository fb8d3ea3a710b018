// The kinds of ground a quad rolls on: each one's grip, the colour its wheels throw up and its rolling sound.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/LevelData.h"

namespace game {

/// Numbered as the colliders carry them (ColliderSettings::surface); 0 is ground the content
/// names no kind for (a rock, a prop), which keeps its collider's grip and the dust's own colour.
enum class Surface { Unnamed = 0, Grass, Dirt, Snow, PackedSnow, Rock, Mud, Ice, Water, Wood };

struct SurfaceLook {
  std::string_view name;
  float grip;             ///< multiplier of a tyre's grip: dirt 1, grass less, mud and ice least
  glm::vec4 dust;         ///< RGBA, each 0..1: what the wheels throw up
  std::string_view roll;  ///< the clip its tyres make rolling over it
};

const SurfaceLook& LookOf(Surface surface);

/// Every named surface, in number order.
std::span<const Surface> NamedSurfaces();

/// A static collider's settings for ground of SURFACE: its grip and its number.
engine::ColliderSettings GroundSettings(Surface surface);

/// The surface COLLIDER carries (Unnamed for none or a number the game gives no kind).
Surface SurfaceOf(const engine::Collider* collider);

/// The wheel dust's colours, one per named surface.
std::vector<engine::GroundColour> DustColours();

/// The rolling clips, each once, in the order of the first surface that rolls with it.
std::vector<std::string_view> RollClips();
/// Where SURFACE's rolling clip stands in RollClips; -1 for an unnamed one, which rolls silent.
int RollIndex(Surface surface);

/// The surface a level's bare track is laid in.
Surface TrackSurface(TrailSurface trail);

}  // namespace game
