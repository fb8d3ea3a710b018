// The five quads' bodies: each drawn and collided at its own size, wheels at its tuned radius and
// track, the garage's model the same shape as the quad that drives, and no two bodies alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/QuadBuilder.h"
#include "game/content/QuadCatalogue.h"
#include "game/content/QuadModel.h"
#include "support/ScratchFolder.h"

namespace {

// A failed load is recorded by EXPECT_TRUE with the loader's message but doesn't stop the test.
// The caller then gets an empty catalogue, so a loop over it runs no rounds.
game::QuadCatalogue Shipped() {
  std::string error;
  auto quads = game::LoadQuadCatalogue(game::QuadCatalogueFile(), error);
  EXPECT_TRUE(quads) << error;
  return quads ? *quads : game::QuadCatalogue{};
}

/// Metres of the widest extent of MESH along x, drawn at SCALE.
float Width(const engine::MeshData& mesh, float scale) { return (mesh.boundsMax.x - mesh.boundsMin.x) * scale; }

// One engine with its own scratch folder, made afresh for each quad so that nothing built for one
// is found when looking at the next. The folder is declared first because members are destroyed in
// reverse order: it outlives the engine that was given its path.
struct Built {
  Built() { EXPECT_FALSE(engine::InstallDesktopServices(engine, {folder.path(), {}})); }
  test_support::ScratchFolder folder;
  engine::Engine engine;
};

TEST(QuadBodies, EachQuadCollidesAndIsDrawnAtItsTrackWithWheelsOfItsRadius) {
  for (const game::QuadEntry& entry : Shipped()) {
    SCOPED_TRACE(entry.name);
    Built b;
    const game::BuiltQuad quad = game::BuildQuad(b.engine, entry, "Quad");
    const game::QuadTuning& t = entry.tuning;
    const float size = game::QuadBodyScale(t.track);
    // std::get throws if the collider holds another kind of shape, so this also requires the
    // chassis to be a box.
    const auto& chassis =
        std::get<engine::BoxShape>(quad.root->FindChild("Body")->GetComponent<engine::Collider>()->Shape());
    // At scale 1 the box is 1.2 m wide and 2.0 m long; a scale of 1.5 would call for 1.8 m by 3.0
    // m.
    EXPECT_NEAR(chassis.size.x, 1.2f * size, 1e-4f) << "the chassis box is as wide as the body";
    EXPECT_NEAR(chassis.size.z, 2.0f * size, 1e-4f);
    const auto& rack =
        std::get<engine::BoxShape>(quad.root->FindChild("Rack")->GetComponent<engine::Collider>()->Shape());
    EXPECT_NEAR(rack.size.x, 1.0f * size, 1e-4f) << "the rack the crate rides on grows with the body";
    // Each corner names two objects: "frontLeftWheel" carries the wheel collider,
    // "frontLeftWheelTransform" is the wheel that is drawn.
    for (const char* corner : {"frontLeft", "frontRight", "rearLeft", "rearRight"}) {
      SCOPED_TRACE(corner);
      engine::GameObject& wheel = *quad.root->FindChild(std::string(corner) + "Wheel");
      EXPECT_FLOAT_EQ(wheel.GetComponent<engine::WheelCollider>()->Settings().radius, t.wheelRadius);
      // Left and right wheels lie on opposite sides of x = 0, so only the distance counts: a track
      // of 1.0 m puts each wheel 0.5 m out.
      EXPECT_NEAR(std::fabs(wheel.GetTransform().LocalPosition().x), t.track / 2.0f, 1e-5f);
      const glm::vec3 drawn =
          quad.root->FindChild(std::string(corner) + "WheelTransform")->GetTransform().LocalPosition();
      EXPECT_NEAR(drawn.y, t.wheelRadius, 1e-5f) << "the drawn wheel stands on the ground";
    }
    // The tyre's tread (its lugs 2 cm proud) lies at the tuned radius.
    const engine::MeshData& tyre = *game::QuadMeshesFor(game::LookOf(entry)).wheel;
    // The wheel mesh is compared without the body's scale, as it is built in metres already. For a
    // radius of 0.25 m its top may lie between 0.22 and 0.28 m, which leaves room for the lugs.
    EXPECT_NEAR(tyre.boundsMax.y, t.wheelRadius, 0.03f);
    EXPECT_NEAR(tyre.boundsMin.y, -t.wheelRadius, 0.03f);
  }
}

// Both are built in one engine and compared before any tick, so neither physics nor steering has
// moved a part of the driven quad.
TEST(QuadBodies, TheGarageModelStandsAsTheDrivenQuadIsBuilt) {
  for (const game::QuadEntry& entry : Shipped()) {
    SCOPED_TRACE(entry.name);
    Built b;
    const game::BuiltQuad quad = game::BuildQuad(b.engine, entry, "Quad");
    engine::GameObject& model = game::BuildQuadModel(b.engine, entry, "Model", nullptr);
    const struct {
      const char* driven;
      const char* shown;
    } parts[] = {{"Look", "Look"},
                 {"frontLeftWheelTransform", "frontLeftWheel"},
                 {"rearRightWheelTransform", "rearRightWheel"},
                 {"Handlebars", "Handlebars"},
                 {"leftForearm", "leftForearm"},
                 {"Cargo", "Cargo"}};
    for (const auto& p : parts) {
      SCOPED_TRACE(p.shown);
      const engine::Transform& driven = quad.root->FindChild(p.driven)->GetTransform();
      const engine::Transform& shown = model.FindChild(p.shown)->GetTransform();
      // Local positions are compared, so it doesn't matter where either root stands.
      EXPECT_NEAR(glm::distance(driven.LocalPosition(), shown.LocalPosition()), 0.0f, 1e-5f);
      const auto* a = quad.root->FindChild(p.driven)->GetComponent<engine::MeshRenderer>();
      const auto* m = model.FindChild(p.shown)->GetComponent<engine::MeshRenderer>();
      ASSERT_TRUE(a && m);
      // This compares which mesh object is held, not its vertices: an equal copy would fail.
      EXPECT_EQ(a->mesh.built, m->mesh.built) << "the same mesh";
    }
    EXPECT_NEAR(model.FindChild("Look")->GetTransform().LocalScale().x,
                quad.root->FindChild("Look")->GetTransform().LocalScale().x, 1e-6f);
    // A locked quad is drawn darker, and drawn as built again once bought.
    game::TintQuadModel(model, {0.3f, 0.3f, 0.3f, 1.0f});
    // The lid is a child of the cargo, so this shows that the tint reaches nested parts too.
    EXPECT_FLOAT_EQ(
        model.FindChild("Cargo")->FindChild("Lid")->GetComponent<engine::MeshRenderer>()->material.baseColour.r, 0.3f);
    game::TintQuadModel(model, glm::vec4(1.0f));
    // A tint replaces the one before it. If tints multiplied up, white over 0.3 would leave 0.3
    // here instead of 1.
    EXPECT_FLOAT_EQ(model.FindChild("Look")->GetComponent<engine::MeshRenderer>()->material.baseColour.r, 1.0f);
  }
}

TEST(QuadBodies, NoTwoBodiesAreAlikeInOnePaintAndEachIsWiderThanTheOneBefore) {
  game::QuadCatalogue quads = Shipped();
  ASSERT_EQ(quads.size(), 5u);
  std::vector<std::vector<glm::vec3>> shapes;
  float before = 0.0f;
  for (game::QuadEntry& entry : quads) {
    SCOPED_TRACE(entry.name);
    // Set before LookOf reads the entry, and only in this test's own copy of the catalogue.
    entry.paint = quads.front().paint;
    const engine::MeshData& body = *game::QuadMeshesFor(game::LookOf(entry)).body;
    const float size = game::QuadBodyScale(entry.tuning.track);
    std::vector<glm::vec3> points;
    for (const engine::MeshVertex& v : body.vertices) points.push_back(v.position * size);
    // Two lists differ as soon as their lengths or any one position differ.
    for (const auto& other : shapes) EXPECT_NE(points, other) << "a body of its own, not only its paint";
    shapes.push_back(points);
    // The order of the catalogue matters here: each width must exceed the last one strictly, and
    // the first need only exceed zero.
    EXPECT_GT(Width(body, size), before) << "from the small trail quad to the big 4x4";
    before = Width(body, size);
  }
}

}  // namespace
