// One level's file: its start, its trail, its checkpoints in route order, its finish and the sign it reveals, checked
// on load.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "game/content/PropPlan.h"

namespace game {

/// Levels are numbered 1..kLevelCount; files hold x and z only, y comes from GroundHeight.
inline constexpr int kLevelCount = 20;
inline constexpr int kMinCheckpoints = 3;
inline constexpr int kMaxCheckpoints = 12;

/// Where the quad stands when the level begins: at its trail's first point, facing along it.
struct Start {
  glm::vec2 position{0.0f};  ///< metres, world x and z, inside the play area
  float heading = 0.0f;      ///< degrees about y, 0 = +z, 90 = +x; -180..180
};

/// What the track is laid in; each has its own colours (game/content/Trail.h).
enum class TrailSurface { Dirt, Snow, Rock };

/// The ground a trail's verges fade into: the level's environment, grass or snow.
enum class TrailGround { Grass, Snow };

/// The track from the start through every checkpoint to the finish.
struct TrailLook {
  TrailSurface surface = TrailSurface::Dirt;
  float width = 4.0f;                       ///< metres of bare track, kMinTrailWidth..kMaxTrailWidth
  TrailGround ground = TrailGround::Grass;  ///< optional in the file ("ground"), grass by default
};
inline constexpr float kMinTrailWidth = 3.0f;  ///< metres
inline constexpr float kMaxTrailWidth = 5.0f;  ///< metres

/// The most bends a trail takes on its way to one checkpoint or the finish.
inline constexpr int kMaxVia = 40;
/// metres: the shortest step between two points of a trail's route
inline constexpr float kMinRouteStep = 2.0f;

struct Checkpoint {
  glm::vec2 position{0.0f};  ///< metres, world x and z of the volume's centre
  float size = 8.0f;         ///< metres, the volume's width and depth
  /// metres, world x and z: the bends the trail takes from the stop before (or the start) to here, in order
  std::vector<glm::vec2> via{};
};

struct Finish {
  glm::vec2 position{0.0f};      ///< metres, world x and z
  float size = 8.0f;             ///< metres, the volume's width and depth
  std::vector<glm::vec2> via{};  ///< as a checkpoint's
};

/// What OpenObj shows a few seconds in: a flag standing beside the finish.
struct Reveal {
  glm::vec2 position{0.0f};  ///< metres, world x and z
  float delay = 4.0f;        ///< seconds of scaled time before it shows
};

struct LevelData {
  std::vector<Checkpoint> checkpoints;  ///< kMinCheckpoints..kMaxCheckpoints, in route order
  Finish finish;
  Reveal reveal;
  Start start;
  TrailLook trail;
  /// the file's "props", or its band's plan (DefaultPropPlan) when it sets none
  PropPlan props;
};

/// Height of a checkpoint or finish volume above the ground at its centre; its bottom sits kVolumeDepth below.
inline constexpr float kVolumeHeight = 5.0f;  ///< metres
inline constexpr float kVolumeDepth = 2.0f;   ///< metres

/// assets/levels/levelNN.json for LEVELNUMBER 1..20.
std::filesystem::path LevelFile(int levelNumber);

/// Parses TEXT, a level file called SOURCE in error lines. On any fault returns nothing and sets
/// ERROR to one line "SOURCE: WHERE: FAULT" (e.g. "level03.json: checkpoints[2].x: outside the play area",
/// "level03.json: start: off the start pad", "level03.json: props.on[1].kind: expected one of ...").
/// Without "props" the plan is the band's of the level number in SOURCE's name ("levelNN.json").
std::optional<LevelData> ParseLevel(std::string_view text, std::string_view source, std::string& error);
/// Reads and parses FILE; an unreadable file is a fault like any other.
std::optional<LevelData> LoadLevel(const std::filesystem::path& file, std::string& error);

struct BuiltLevel {
  engine::GameObject* root = nullptr;    ///< the level object NAME
  engine::GameObject* reveal = nullptr;  ///< the object OpenObj shows; null with no data
};

/// Builds level object NAME under PARENT: "Checkpoint1".. (trigger volumes tagged "cube" with a
/// marker mesh, in route order), "Finish" (trigger tagged "win") and the reveal (a flag with no
/// collider), then "Trail" (the track drawn from the start through them in pieces "Piece1".. of about
/// kTrailPieceLength metres, each solid with its surface's grip: game/content/Surfaces.h), "Props" (what stands
/// beside it, solid: game/content/TrailProps.h) and "Features" (what lies on it to be driven:
/// game/content/TrailFeatures.h); the level
/// object carries the trail's TrailPath. With DATA null (a broken file) builds the empty level object only.
BuiltLevel BuildLevel(engine::Engine& engine, const LevelData* data, std::string name, engine::GameObject* parent);

}  // namespace game
