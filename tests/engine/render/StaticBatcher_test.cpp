// Props that stand still long enough are merged in batches by square of ground and surface; one
// that moves or changes leaves its batch at once and comes back once it settles again.
#include "engine/render/StaticBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace {

using engine::kSettleFrames;

// The tests place props, let Frames pass them to the batcher, and then look in Members for what
// was merged and in Loose for what is drawn alone. The frame counter runs on through a test, so
// settling times add up across calls to Frames.
class Batching : public ::testing::Test {
 protected:
  engine::MeshRenderer& Prop(const char* name, glm::vec3 at, engine::SurfaceKind surface = engine::SurfaceKind::Plain) {
    auto& o = engine.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Mesh::Primitive(engine::PrimitiveKind::Sphere);
    r.material.surface = surface;
    return r;
  }
  /// Sorts once a frame for N frames; whether any of them changed the batches.
  bool Frames(std::uint64_t n) {
    bool changed = false;
    // Sort stands on the left of the || so that it runs on every pass; the other way round, the
    // first change would stop later frames from being sorted.
    for (std::uint64_t i = 0; i < n; ++i)
      changed = batcher.Sort(engine::RenderRegistryOf(engine).renderers.Items(), ++frame) || changed;
    return changed;
  }
  bool Merged(const engine::MeshRenderer& r) const {
    const auto& m = batcher.Members();
    return std::find(m.begin(), m.end(), &r) != m.end();
  }

  engine::Engine engine;
  engine::StaticBatcher batcher;
  std::uint64_t frame = 0;
};

TEST_F(Batching, AMovedPropLeavesItsBatchAtOnceAndRejoinsWhenSettled) {
  auto& rock = Prop("Rock", {1.0f, 0.0f, 1.0f});
  auto& stone = Prop("Stone", {3.0f, 0.0f, 1.0f});
  // The first sort only meets the props, so kSettleFrames sorts are one too few and the next one
  // merges them.
  EXPECT_FALSE(Frames(kSettleFrames)) << "nothing is merged before it has settled";
  EXPECT_TRUE(Frames(1));
  EXPECT_TRUE(Merged(rock) && Merged(stone));
  EXPECT_FALSE(Frames(5)) << "settled props keep their batches";

  // Only the height changes, by half a metre, so the rock stays over the same square of ground and
  // it is the move itself that takes it out.
  rock.Owner().GetTransform().SetPosition({1.0f, 0.5f, 1.0f});
  EXPECT_TRUE(Frames(1)) << "a move rebuilds the batches the same frame";
  EXPECT_FALSE(Merged(rock));
  EXPECT_EQ(batcher.Loose().size(), 1u) << "drawn alone where it now stands";
  EXPECT_TRUE(Merged(stone));
  // The wait starts over with the move: the sort that saw it, plus kSettleFrames - 1 here, leaves
  // the rock loose, and one more sort merges it.
  Frames(kSettleFrames - 1);
  EXPECT_FALSE(Merged(rock));
  EXPECT_TRUE(Frames(1));
  EXPECT_TRUE(Merged(rock));

  rock.material.baseColour.r = 0.5f;
  EXPECT_TRUE(Frames(1)) << "a new colour is baked in anew";
  EXPECT_FALSE(Merged(rock));
}

// Each prop has one trait that keeps it out: see-through colour, glow, facing the camera, a
// Rigidbody, or a mesh that is an asset instead of a primitive. They stand within 4 m of each
// other, so distance is not what keeps them apart.
TEST_F(Batching, WhatCannotBeBakedIsNeverMerged) {
  auto& glass = Prop("Glass", {0.0f, 0.0f, 0.0f});
  glass.material.baseColour.a = 0.5f;
  auto& lamp = Prop("Lamp", {1.0f, 0.0f, 0.0f});
  lamp.material.emissive = glm::vec3(1.0f);
  auto& sign = Prop("Sign", {2.0f, 0.0f, 0.0f});
  sign.faceCamera = true;
  auto& crate = Prop("Crate", {3.0f, 0.0f, 0.0f});
  crate.Owner().AddComponent<engine::Rigidbody>();
  auto& model = Prop("Model", {4.0f, 0.0f, 0.0f});
  model.mesh = engine::Mesh::Asset("model");
  // One sort more than merging needs, so an empty member list cannot be put down to props that
  // have not settled yet.
  Frames(kSettleFrames + 2);
  EXPECT_TRUE(batcher.Members().empty());
  EXPECT_EQ(batcher.Loose().size(), 5u);
}

TEST_F(Batching, BatchesSplitBySquareOfGroundAndBySurface) {
  Prop("A", {1.0f, 0.0f, 1.0f});
  Prop("B", {60.0f, 0.0f, 10.0f});
  Prop("C", {70.0f, 0.0f, 10.0f});
  Prop("D", {5.0f, 0.0f, 5.0f}, engine::SurfaceKind::Rough);
  Frames(kSettleFrames + 1);
  const std::vector<engine::BatchMesh> batches = batcher.BuildBatches();
  // D is close to A, so only its surface can part them; B and C share a surface, so only the
  // ground between x 60 and x 70 can.
  ASSERT_EQ(batches.size(), 3u) << "A and B share a square; C stands in the next; D has its own surface";
  int rough = 0;
  for (const auto& b : batches) {
    // The comparison adds 0 or 1, so the final count of 1 means that D's surface got exactly one
    // batch.
    rough += b.surface == engine::SurfaceKind::Rough;
    for (const auto& detail : b.detail) EXPECT_FALSE(detail.indices.empty());
    EXPECT_GT(b.detail[0].indices.size(), b.detail[2].indices.size()) << "fewer facets for afar";
  }
  EXPECT_EQ(rough, 1);
}

}  // namespace
