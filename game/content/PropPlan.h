// What a level sets beside and on its trail: the kinds of prop, how far apart, and the driven pieces along the way.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// What stands beside a trail. Posts, bales, barrels, fences and signs are light bodies a quad
/// knocks over; logs, rock walls and trees stand fast.
enum class PropKind { Post, Bale, Barrel, Fence, Log, Wall, SignLeft, SignRight, Tree };

/// What lies on a trail, meant to be driven: ramps and jumps and a bridge to ride over, and
/// patches of a ford, mud or ice to ride through.
enum class FeatureKind { Ramp, Jump, Bridge, Ford, Mud, Ice };

struct PlannedFeature {
  FeatureKind kind = FeatureKind::Mud;
  /// 0..1: where it begins, as a share of the trail's length (moved on past any gate it would reach)
  float at = 0.5f;
  /// metres along the trail; 0 for the kind's own length
  float length = 0.0f;
  /// a level file asked for it, so a trail with no room for it is a fault; a band's default
  /// plan offers its features where they fit
  bool required = true;
};

struct PropPlan {
  /// the kinds beside the trail, in turn, on alternate sides; none leaves the verges bare
  std::vector<PropKind> beside;
  float spacing = 12.0f;  ///< metres along the trail between two of them
  bool trees = false;     ///< trees line both sides
  bool signs = false;     ///< a sign before each sharp bend, its arrow pointing the way
  std::vector<PlannedFeature> features;
};

/// The kinds a level file names, by their names there ("post", "wall", ...); SignLeft, SignRight
/// and Tree are placed by the plan's flags, not named.
std::optional<PropKind> BesideKindNamed(std::string_view name);
std::optional<FeatureKind> FeatureKindNamed(std::string_view name);
std::string_view NameOf(FeatureKind kind);

/// Metres of trail a feature of KIND covers by default.
float DefaultLength(FeatureKind kind);

/// The plan of a level whose file sets none, by its band (its features where the trail has room): 1-5 meadow and farm
/// (fences, bales, logs, a patch of mud), 6-10 forest and hills (trees lining the way, logs, a ramp, a jump, a bridge
/// and a ford), 11-15 snow and ice (rock walls, signs, ice), 16-20 mountain (rock walls close by, signs). LEVELNUMBER
/// outside 1..20 takes the first band's.
PropPlan DefaultPropPlan(int levelNumber);

}  // namespace game
