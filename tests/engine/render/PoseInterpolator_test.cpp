// Moving bodies are drawn between their last two stepped poses, never smeared across a jump, and
// the parts riding on them follow; still objects are drawn where they stand.
#include "engine/render/PoseInterpolator.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace {

glm::vec3 Origin(const glm::mat4& m) { return glm::vec3(m[3]); }

// Each test starts from a body at height 1 with a part riding on it. A test moves the body, then
// asks DrawnAt for the part's origin at a step number and a blend, so blending is judged through
// the child and never on the body itself.
class Poses : public ::testing::Test {
 protected:
  Poses() {
    body.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    engine::RigidbodySettings floating;
    floating.useGravity = false;
    body.AddComponent<engine::Rigidbody>(floating);
    part.GetTransform().SetLocalPosition({0.0f, 0.5f, 1.0f});
    look = &part.AddComponent<engine::MeshRenderer>();
  }
  /// The part's drawn origin in a frame at STEP with the step's progress ALPHA.
  glm::vec3 DrawnAt(std::uint64_t step, float alpha) {
    // The frame number grows on each call even when the step is repeated, so two calls with step 2
    // stand for two drawn frames within one physics step.
    poses.BeginFrame(step, ++frame, alpha);
    return Origin(poses.DrawnMatrix(*look));
  }

  // The engine is declared first because the initialisers of body and part call it, and part needs
  // body as its parent; members are built in this order, whatever the constructor says.
  engine::Engine engine;
  engine::GameObject& body = engine.CreateObject("Body");
  engine::GameObject& part = engine.CreateObject("Part", &body);
  engine::MeshRenderer* look = nullptr;
  engine::PoseInterpolator poses;
  std::uint64_t frame = 0;
};

TEST_F(Poses, APartOfAMovingBodyIsDrawnBetweenTheBodysLastTwoSteps) {
  // With no earlier pose the alpha of 0.5 has no effect: body (0, 1, 0) plus local (0, 0.5, 1)
  // gives (0, 1.5, 1).
  EXPECT_EQ(DrawnAt(1, 0.5f), glm::vec3(0.0f, 1.5f, 1.0f)) << "a body first seen stands still";
  body.GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
  // The body went from x 0 to x 2, so alpha 0.25 gives 0.5.
  const glm::vec3 quarter = DrawnAt(2, 0.25f);
  EXPECT_NEAR(quarter.x, 0.5f, 1e-5f) << "a quarter of the way from the step before to the last";
  EXPECT_NEAR(quarter.z, 1.0f, 1e-5f) << "the part keeps its place on the body";
  EXPECT_NEAR(DrawnAt(2, 1.0f).x, 2.0f, 1e-5f) << "frames within one step reuse its poses";
}

TEST_F(Poses, ABodyIsNeverSmearedAcrossATeleportOrAMissedStep) {
  DrawnAt(1, 0.0f);
  body.GetTransform().SetPosition({8.0f, 1.0f, 0.0f});
  // Alpha 0 would draw the older pose, x 0, if the two were blended; x 8 shows that the older pose
  // was dropped.
  EXPECT_NEAR(DrawnAt(2, 0.0f).x, 8.0f, 1e-5f) << "more than five metres in a step is a jump";
  body.GetTransform().SetPosition({9.0f, 1.0f, 0.0f});
  // From 8 to 9 is only one metre, well under the jump limit, so the skipped step 3 alone must
  // break the blend; otherwise alpha 0 would give 8.
  EXPECT_NEAR(DrawnAt(4, 0.0f).x, 9.0f, 1e-5f) << "a step it was not drawn in breaks the blend";
}

TEST_F(Poses, ATurnIsBlendedAndStillOrKinematicObjectsAreDrawnWhereTheyStand) {
  DrawnAt(1, 0.0f);
  body.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  const glm::vec3 half = DrawnAt(2, 0.5f);
  // The part sits at z 1 on the body, so a turn by an angle about up puts it at x = sin, z = cos,
  // and atan2(x, z) gives the angle back.
  const float angle = glm::degrees(std::atan2(half.x, half.z));
  EXPECT_NEAR(angle, 45.0f, 1e-3f) << "the part swings half way round with its body";

  auto& post = engine.CreateObject("Post");
  post.GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
  const auto& still = post.AddComponent<engine::MeshRenderer>();
  engine::BodyPoses* ridden = nullptr;
  EXPECT_EQ(Origin(poses.DrawnMatrix(still, &ridden)), glm::vec3(3.0f, 0.0f, 3.0f));
  EXPECT_EQ(ridden, nullptr) << "a still object rides on no body";
}

TEST(FacingEye, TurnsAboutUpOnlyAndKeepsScale) {
  const glm::mat4 world = glm::scale(
      glm::rotate(glm::translate(glm::mat4(1.0f), {1.0f, 2.0f, 3.0f}), 1.0f, glm::vec3(1, 0, 0)), glm::vec3(2.0f));
  // From (1, 2, 3) the eye lies 10 along x, 48 up and 0 along z; with the height left out, the
  // facing direction is exactly +x.
  const glm::mat4 faced = engine::FacingEye(world, {11.0f, 50.0f, 3.0f});
  EXPECT_EQ(Origin(faced), glm::vec3(1.0f, 2.0f, 3.0f));
  const glm::vec3 z = glm::vec3(faced[2]) / 2.0f, y = glm::vec3(faced[1]) / 2.0f;
  EXPECT_NEAR(z.x, 1.0f, 1e-5f) << "its z points at the eye across the ground";
  EXPECT_NEAR(y.y, 1.0f, 1e-5f) << "it stays upright, however high the eye";
  EXPECT_NEAR(glm::length(glm::vec3(faced[0])), 2.0f, 1e-5f);
}

}  // namespace
