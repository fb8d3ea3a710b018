// The gate shapes fill their trigger boxes as the player expects and take fewer facets far away.
#include "game/content/MarkerShapes.h"

#include <gtest/gtest.h>

namespace {

/// TOLERANCE metres: a tube of few sides stands short of its round thickness.
void ExpectBounds(const engine::MeshData& m, glm::vec3 lo, glm::vec3 hi, float tolerance = 1e-4f) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(m.boundsMin[axis], lo[axis], tolerance) << "axis " << axis;
    EXPECT_NEAR(m.boundsMax[axis], hi[axis], tolerance) << "axis " << axis;
  }
}

TEST(MarkerShapes, CheckpointRingsMeetTheBoxTopAndCoarsenWithDistance) {
  // A box 6 m wide and 7 m tall: rings 6 m across, their tops at the box's top.
  const auto rings = game::CheckpointRings({6.0f, 7.0f, 6.0f});
  ASSERT_EQ(rings->coarser.size(), 2u);
  for (std::size_t d = 0; d < 3; ++d) ExpectBounds(rings->Detail(d), {-3.0f, -2.5f, -0.3f}, {3.0f, 3.5f, 0.3f}, 0.05f);
  const struct {
    float distance;
    std::size_t detail;
  } cases[] = {{0.0f, 0}, {24.0f, 0}, {24.1f, 1}, {96.0f, 1}, {96.1f, 2}, {1e5f, 2}};
  for (const auto& c : cases) EXPECT_EQ(rings->DetailAt(c.distance), c.detail) << c.distance << " m";
  for (std::size_t d = 0; d + 1 < 3; ++d)
    EXPECT_GT(rings->Detail(d).vertices.size(), rings->Detail(d + 1).vertices.size());
}

TEST(MarkerShapes, GatesOfOneSizeShareOneRingMeshWhileAnyOfThemHoldsIt) {
  auto first = game::CheckpointRings({4.0f, 7.0f, 4.0f});
  EXPECT_EQ(game::CheckpointRings({4.0f, 7.0f, 4.0f}), first) << "the same size";
  const auto other = game::CheckpointRings({5.0f, 7.0f, 5.0f});
  EXPECT_NE(other, first) << "another size has its own";
  EXPECT_GT(other->boundsMax.x, first->boundsMax.x);
  const glm::vec3 wide = first->boundsMax;
  first.reset();
  const auto again = game::CheckpointRings({4.0f, 7.0f, 4.0f});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->boundsMax, wide) << "made anew once the last holder let go, the same shape";
}

TEST(MarkerShapes, TheFinishArchSpansItsBoxAndThePointerIsEightyCentimetresLong) {
  const auto arch = game::FinishArch({10.0f, 7.0f, 10.0f});
  // Posts 0.6 m thick at the sides, the bar 1.2 m deep across the top.
  ExpectBounds(*arch, {-5.0f, -3.5f, -0.3f}, {5.0f, 4.1f, 0.3f});
  ExpectBounds(*game::PointerArrow(), {-0.2f, -0.04f, -0.4f}, {0.2f, 0.04f, 0.4f});
}

}  // namespace
