// The names level files use for prop kinds, and each band's plan when a file sets none.
#include "game/content/PropPlan.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace game {
namespace {

// Names match exactly and case-sensitively, so "Post" finds nothing; a kind without a row here
// cannot be named by a level file.
constexpr std::pair<std::string_view, PropKind> kBesideNames[] = {
    {"post", PropKind::Post},   {"bale", PropKind::Bale}, {"barrel", PropKind::Barrel},
    {"fence", PropKind::Fence}, {"log", PropKind::Log},   {"wall", PropKind::Wall}};

struct FeatureName {
  std::string_view name;
  FeatureKind kind;
  float length;  ///< metres
};
// Every FeatureKind needs a row, because Named dereferences its search result without checking for
// the end of the table.
constexpr FeatureName kFeatureNames[] = {{"ramp", FeatureKind::Ramp, 9.0f},      {"jump", FeatureKind::Jump, 10.0f},
                                         {"bridge", FeatureKind::Bridge, 14.0f}, {"ford", FeatureKind::Ford, 6.0f},
                                         {"mud", FeatureKind::Mud, 10.0f},       {"ice", FeatureKind::Ice, 14.0f}};

// The reference points into the static table, so the view NameOf returns stays valid for the whole
// run.
const FeatureName& Named(FeatureKind kind) {
  return *std::find_if(std::begin(kFeatureNames), std::end(kFeatureNames),
                       [&](const FeatureName& f) { return f.kind == kind; });
}

}  // namespace

std::optional<PropKind> BesideKindNamed(std::string_view name) {
  for (const auto& [n, kind] : kBesideNames)
    if (n == name) return kind;
  return std::nullopt;
}

std::optional<FeatureKind> FeatureKindNamed(std::string_view name) {
  for (const FeatureName& f : kFeatureNames)
    if (f.name == name) return f.kind;
  return std::nullopt;
}

std::string_view NameOf(FeatureKind kind) { return Named(kind).name; }

float DefaultLength(FeatureKind kind) { return Named(kind).length; }

PropPlan DefaultPropPlan(int levelNumber) {
  using K = PropKind;
  using F = FeatureKind;
  PropPlan plan;
  if (levelNumber >= 6 && levelNumber <= 10) {
    // With kinds taken in turn on alternating sides, an even count keeps each on one side: logs at
    // 0 and 2 face the post and barrel at 1 and 3.
    plan.beside = {K::Log, K::Post, K::Log, K::Barrel};
    plan.spacing = 16.0f;
    plan.trees = true;
    // Length 0 defers to DefaultLength, 9 m for the ramp; on a 200 m trail, 0.2 starts it at 40 m.
    // The final false overrides required's default of true.
    plan.features = {{F::Ramp, 0.2f, 0.0f, false},
                     {F::Ford, 0.4f, 0.0f, false},
                     {F::Jump, 0.6f, 0.0f, false},
                     {F::Bridge, 0.8f, 0.0f, false}};
  } else if (levelNumber >= 11 && levelNumber <= 15) {
    // Three kinds, an odd count, so each changes sides from one round to the next.
    plan.beside = {K::Wall, K::Post, K::Barrel};
    plan.spacing = 14.0f;
    plan.signs = true;
    plan.features = {{F::Ice, 0.3f, 0.0f, false}, {F::Ice, 0.65f, 0.0f, false}};
  } else if (levelNumber >= 16 && levelNumber <= 20) {
    plan.beside = {K::Wall, K::Wall, K::Post};
    plan.spacing = 10.0f;
    plan.signs = true;
  } else {
    // Levels 1 to 5 and any number outside 1..20 land here, keeping PropPlan's 12 m spacing with
    // no trees or signs.
    plan.beside = {K::Fence, K::Bale, K::Fence, K::Log, K::Fence, K::Barrel};
    plan.features = {{F::Mud, 0.45f, 0.0f, false}};
  }
  return plan;
}

}  // namespace game
