// The table of ground kinds: grip measured against dry dirt, dust colours matched to the ground's own.
#include "game/content/Surfaces.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// Listed in the enum's number order from 1, matching the rows of kLooks, because LookOf finds a
// row by number alone.
constexpr std::array<Surface, 9> kNamed = {Surface::Grass,      Surface::Dirt,  Surface::Snow,
                                           Surface::PackedSnow, Surface::Rock,  Surface::Mud,
                                           Surface::Ice,        Surface::Water, Surface::Wood};

// Stands in for number 0 and any number outside 1 to 9, with the same grip and dust as dirt.
const SurfaceLook kUnnamed{"unnamed", 1.0f, {0.58f, 0.47f, 0.33f, 0.55f}, ""};
// Grass holds less than the trail's packed dirt; wet mud and ice, least; a ford's stony bed
// under running water lies between.
const SurfaceLook kLooks[] = {
    {"grass", 0.85f, {0.52f, 0.5f, 0.32f, 0.45f}, "RollGrass"},
    {"dirt", 1.0f, {0.58f, 0.47f, 0.33f, 0.55f}, "RollDirt"},
    {"snow", 0.7f, {0.95f, 0.97f, 1.0f, 0.5f}, "RollSnow"},
    {"packed snow", 0.8f, {0.92f, 0.94f, 0.98f, 0.5f}, "RollSnow"},
    {"rock", 0.95f, {0.62f, 0.6f, 0.56f, 0.45f}, "RollRock"},
    {"mud", 0.45f, {0.3f, 0.22f, 0.14f, 0.8f}, "RollMud"},
    {"ice", 0.3f, {0.85f, 0.92f, 1.0f, 0.35f}, "RollIce"},
    {"water", 0.6f, {0.75f, 0.85f, 0.95f, 0.6f}, "RollWater"},
    {"wood", 0.95f, {0.6f, 0.5f, 0.38f, 0.3f}, "RollWood"},
};
// Stops the build when a surface is added to one table only. It compares counts, not order, so
// swapped rows still compile.
static_assert(std::size(kLooks) == kNamed.size());

}  // namespace

const SurfaceLook& LookOf(Surface surface) {
  const int n = static_cast<int>(surface);
  // Rows start at 0 and named surfaces at 1, hence the shift: Ice is 7 and reads kLooks[6], grip
  // 0.3.
  return n >= 1 && n <= static_cast<int>(kNamed.size()) ? kLooks[n - 1] : kUnnamed;
}

std::span<const Surface> NamedSurfaces() { return kNamed; }

engine::ColliderSettings GroundSettings(Surface surface) {
  engine::ColliderSettings s;
  s.grip = LookOf(surface).grip;
  s.surface = static_cast<int>(surface);
  return s;
}

Surface SurfaceOf(const engine::Collider* collider) {
  if (!collider) return Surface::Unnamed;
  const int n = collider->Settings().surface;
  // The collider holds a plain int, so the range is checked before the cast and no value without
  // an enumerator gets out.
  return n >= 1 && n <= static_cast<int>(kNamed.size()) ? static_cast<Surface>(n) : Surface::Unnamed;
}

std::vector<engine::GroundColour> DustColours() {
  std::vector<engine::GroundColour> colours;
  for (Surface s : kNamed) colours.push_back({static_cast<int>(s), LookOf(s).dust});
  return colours;
}

// Snow and PackedSnow share a clip, so nine surfaces give eight entries. The views point at string
// literals and outlive the returned vector.
std::vector<std::string_view> RollClips() {
  std::vector<std::string_view> clips;
  for (Surface s : kNamed)
    if (std::find(clips.begin(), clips.end(), LookOf(s).roll) == clips.end()) clips.push_back(LookOf(s).roll);
  return clips;
}

// Positions differ from enum numbers after the shared snow clip: Snow and PackedSnow both give 2,
// Rock 3, Wood 7. The list is rebuilt on every call.
int RollIndex(Surface surface) {
  if (surface == Surface::Unnamed) return -1;
  const std::vector<std::string_view> clips = RollClips();
  return static_cast<int>(std::find(clips.begin(), clips.end(), LookOf(surface).roll) - clips.begin());
}

Surface TrackSurface(TrailSurface trail) {
  switch (trail) {
    // A snow trail counts as packed, so it grips at 0.8 where loose snow has 0.7.
    case TrailSurface::Snow: return Surface::PackedSnow;
    case TrailSurface::Rock: return Surface::Rock;
    case TrailSurface::Dirt: break;
  }
  return Surface::Dirt;
}

}  // namespace game
