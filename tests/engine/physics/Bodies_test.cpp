// Rigid bodies and colliders in the real Bullet world: gravity at the fixed step, resting on
// every kind of ground, compounds and centre of mass, transforms that carry bodies, kinematic
// and static movers, sleep, and objects switched off costing nothing.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::BoxShape;
using engine::CapsuleShape;
using engine::Collider;
using engine::ColliderShape;
using engine::ConvexHullShape;
using engine::GameObject;
using engine::HeightfieldShape;
using engine::MeshShape;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::RigidbodySettings;
using engine::SphereShape;
using physics_test::PhysicsTest;

constexpr float kG = 9.81f;

// The eight corners of a cube with side 2 x half, centred on the origin, so it rests with its
// origin at the height half.
ConvexHullShape Cube(float half) {
  ConvexHullShape hull;
  for (float x : {-half, half})
    for (float y : {-half, half})
      for (float z : {-half, half}) hull.points.push_back({x, y, z});
  return hull;
}

/// Ground 40 m square at height 0, made as a flat mesh or heightfield centred on the origin.
GameObject& FlatGround(engine::Engine& e, const std::string& kind) {
  // The ground has a collider and no Rigidbody, which makes it static. A kind other than mesh or
  // heightfield falls through to the box.
  auto& ground = e.CreateObject("Ground");
  if (kind == "mesh") {
    MeshShape mesh;
    mesh.vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Both triangles are wound so that their normals point up: for 0, 2, 1 the cross product of
    // the edges (40, 0, 40) and (40, 0, 0) is (0, 1600, 0). A change of order would turn the face
    // over.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    ground.AddComponent<Collider>(mesh);
  } else if (kind == "heightfield") {
    HeightfieldShape field{5, 5, {40.0f, 40.0f}, std::vector<float>(25, 0.0f)};
    // The 5 by 5 samples stand 10 m apart and run from the object's origin towards +x and +z, so
    // the object is put at the corner to centre the field.
    ground.GetTransform().SetPosition({-20.0f, 0.0f, -20.0f});
    ground.AddComponent<Collider>(field);
  } else {
    // The box is 1 m thick, so its centre goes half a metre down to bring the top to height 0.
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Collider>(BoxShape{{40.0f, 1.0f, 40.0f}});
  }
  return ground;
}

class Bodies : public PhysicsTest {};

TEST_F(Bodies, FallFollowsGravityOneFixedStepPerFrame) {
  GameObject& ball = Body("Ball", SphereShape{0.5f}, {0.0f, 10.0f, 0.0f});
  Seconds(1.0);
  auto* body = ball.GetComponent<Rigidbody>();
  EXPECT_EQ(World().StepCount(), 50u);
  // 50 steps x 0.02 s x 9.81 gives 9.81 m/s. The narrow tolerance leaves no room for linear
  // damping. The steps add up to a fall of 5.003 m against 4.905 m on the parabola, which is why
  // the height check below allows 0.15 m.
  EXPECT_NEAR(body->Velocity().y, -kG, 1e-3f);
  // Semi-implicit Euler at 0.02 s lands a step's worth below the exact parabola.
  EXPECT_NEAR(PositionOf(ball).y, 10.0f - 0.5f * kG, 0.15f);
  EXPECT_EQ(World().Gravity(), glm::vec3(0.0f, -kG, 0.0f));
}

TEST_F(Bodies, EveryShapeRestsOnEveryKindOfGround) {
  struct Case {
    const char* name;
    ColliderShape shape;
    float restHeight;  // metres from the ground to the object's origin
  };
  // A capsule's height includes its round ends, so one 1.2 m high rests upright at 0.6.
  const Case shapes[] = {
      {"box", BoxShape{{1.0f, 1.0f, 1.0f}}, 0.5f},
      {"sphere", SphereShape{0.5f}, 0.5f},
      {"capsule", CapsuleShape{0.3f, 1.2f}, 0.6f},
      {"hull", Cube(0.5f), 0.5f},
  };
  for (const char* ground : {"box", "mesh", "heightfield"}) {
    for (const Case& c : shapes) {
      SCOPED_TRACE(std::string(c.name) + " on " + ground);
      // A fresh engine for each pairing, in place of the fixture's, keeps bodies and ground from
      // one case out of the next.
      engine::Engine e;
      GameObject& g = FlatGround(e, ground);
      auto& o = e.CreateObject(c.name);
      o.GetTransform().SetPosition({0.3f, 2.0f, -0.7f});
      auto& body = o.AddComponent<Rigidbody>();
      o.AddComponent<Collider>(c.shape);
      // 150 steps are 3 s. The fall of about 1.5 m takes some 0.55 s, and the rest is time to
      // settle.
      for (int i = 0; i < 150; ++i) e.Tick(kStep);
      EXPECT_NEAR(o.GetTransform().Position().y, c.restHeight, 0.02f);
      EXPECT_LT(glm::length(body.Velocity()), 0.05f);
      e.Destroy(g);
    }
  }
}

TEST_F(Bodies, ScaleGrowsCollidersOnTheObjectAndBeneathIt) {
  Floor();
  GameObject& big = Body("Big", BoxShape{{1.0f, 1.0f, 1.0f}}, {0.0f, 3.0f, 0.0f});
  // The scale is set after the collider was added, so the shape must follow a later change. The 1
  // m box becomes 2 m and rests at 1.0.
  big.GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto& parent = engine.CreateObject("Parent");
  parent.GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
  parent.GetTransform().SetLocalScale(glm::vec3(3.0f));
  parent.AddComponent<Rigidbody>();
  auto& child = engine.CreateObject("Child", &parent);
  // The parent has the body and the child the shape. Radius 0.25 x the parent's scale 3 is 0.75,
  // and that is the height at which the parent comes to rest.
  child.AddComponent<Collider>(SphereShape{0.25f});
  Seconds(3.0);
  EXPECT_NEAR(PositionOf(big).y, 1.0f, 0.02f);
  EXPECT_NEAR(PositionOf(parent).y, 0.75f, 0.02f);
}

TEST_F(Bodies, CollidersOnChildObjectsMakeOneBodyBalancedAtItsCentreOfMass) {
  // A plank of two boxes on child objects, laid across a post 0.2 m wide: it stays level
  // while its centre of mass is over the post and tips towards the side it is moved to.
  struct Case {
    const char* name;
    // Without a value the centre of mass comes from the shapes, here the middle of the two boxes.
    std::optional<glm::vec3> centerOfMass;
    int tipsTowardsX;  // -1, 0 (stays level) or +1
  };
  const Case cases[] = {{"centre of the boxes", std::nullopt, 0},
                        {"near the +x end", glm::vec3(0.8f, 0, 0), +1},
                        {"near the -x end", glm::vec3(-0.8f, 0, 0), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    auto& post = e.CreateObject("Post");
    post.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    post.AddComponent<Collider>(BoxShape{{0.2f, 1.0f, 2.0f}});
    auto& plank = e.CreateObject("Plank");
    // The post's top is at 1.0 and the plank is 0.2 m thick, so at 1.1 it starts in contact and
    // does not drop.
    plank.GetTransform().SetPosition({0.0f, 1.1f, 0.0f});
    RigidbodySettings settings;
    settings.mass = 10.0f;
    settings.centerOfMass = c.centerOfMass;
    auto& body = plank.AddComponent<Rigidbody>(settings);
    for (float x : {-1.0f, 1.0f}) {
      auto& part = e.CreateObject(x < 0 ? "Left" : "Right", &plank);
      // Two boxes 2 m long at x = -1 and +1 meet in the middle and form a plank of 4 m. The plank
      // object itself has no collider.
      part.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
      part.AddComponent<Collider>(BoxShape{{2.0f, 0.2f, 0.5f}});
    }
    // Half a second: long enough to tip, too short to fall off the post.
    for (int i = 0; i < 25; ++i) e.Tick(kStep);
    // The post and the two halves of the plank: colliders are counted one by one even when they
    // share a body.
    EXPECT_EQ(PhysicsWorld::Of(e).Counts().colliders, 3);
    // Right() is the plank's own x axis in the world, so its y is the sine of the tilt: 0 when
    // level, and beyond 0.3 the plank leans more than 17 degrees.
    glm::vec3 right = plank.GetTransform().Right();
    if (c.tipsTowardsX == 0) {
      EXPECT_NEAR(right.y, 0.0f, 0.01f);
      EXPECT_NEAR(body.CenterOfMass().x, 0.0f, 1e-5f);
    } else {
      // The +x end goes down when the weight sits there: right.y turns negative.
      EXPECT_LT(right.y * static_cast<float>(c.tipsTowardsX), -0.3f);
    }
  }
}

TEST_F(Bodies, MovingAnObjectCarriesTheBodiesOfItsChildrenAndKeepsVelocity) {
  Floor();
  // A quad-like body with a cargo box (a body of its own) on its rack.
  GameObject& quad = Body("Quad", BoxShape{{1.2f, 0.4f, 2.0f}}, {0.0f, 0.2f, 0.0f}, {.mass = 250.0f});
  auto& cargo = engine.CreateObject("Cargo", &quad);
  // Half the quad's height, 0.2, and half the cargo's, 0.25, make 0.45, so the box sits exactly on
  // the rack.
  cargo.GetTransform().SetLocalPosition({0.0f, 0.45f, -0.5f});
  cargo.AddComponent<Rigidbody>(RigidbodySettings{.mass = 10.0f});
  cargo.AddComponent<Collider>(BoxShape{{0.5f, 0.5f, 0.5f}});
  Seconds(1.0);

  // The child's body is separate from the quad's, so the physics world must move it along with the
  // transform. Left behind, the cargo would be some 30 m away from the rack in the check below.
  quad.GetTransform().SetPosition({30.0f, 0.2f, 12.0f});
  quad.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Steps(1);
  glm::vec3 rack = quad.GetTransform().TransformPoint({0.0f, 0.45f, -0.5f});
  EXPECT_NEAR(glm::distance(PositionOf(cargo), rack), 0.0f, 0.02f);
  Seconds(2.0);
  EXPECT_NEAR(glm::distance(PositionOf(cargo), quad.GetTransform().TransformPoint({0.0f, 0.45f, -0.5f})), 0.0f, 0.02f);

  // A body moved by its transform while flying keeps flying.
  GameObject& ball = Body("Ball", SphereShape{0.2f}, {0.0f, 50.0f, 0.0f}, {.useGravity = false});
  ball.GetComponent<Rigidbody>()->SetVelocity({4.0f, 0.0f, 0.0f});
  Steps(5);
  ball.GetTransform().SetPosition({-20.0f, 50.0f, 0.0f});
  Steps(5);
  // The move discards the way covered before it. From there 4 m/s over 5 steps of 0.02 s adds 0.4
  // m, which gives -19.6; a body stopped by the move would still be at -20.
  EXPECT_NEAR(PositionOf(ball).x, -20.0f + 4.0f * 0.1f, 1e-3f);
}

/// Moves its object along x every physics step, the way a game drives a kinematic platform.
class Pusher : public engine::Behaviour {
 protected:
  // 0.04 m in a step of 0.02 s is a speed of 2 m/s. It is given through the transform alone, and
  // still has to push what stands in the way.
  void OnPhysicsStep() override {
    glm::vec3 p = GetTransform().Position();
    GetTransform().SetPosition(p + glm::vec3(0.04f, 0.0f, 0.0f));
  }
};

TEST_F(Bodies, KinematicBodiesPushAndStaticCollidersMoveWhenTheirObjectMoves) {
  Floor();
  GameObject& pusher = Body("Pusher", BoxShape{{1.0f, 1.0f, 1.0f}}, {0.0f, 0.5f, 0.0f}, {.isKinematic = true});
  pusher.AddComponent<Pusher>();
  // Both boxes are 1 m wide, so the gap is 0.6 m and the pusher meets the crate after 15 steps.
  GameObject& crate = Body("Crate", BoxShape{{1.0f, 1.0f, 1.0f}}, {1.6f, 0.5f, 0.0f});
  // A ball on a static shelf, and then the shelf is taken away.
  auto& shelf = engine.CreateObject("Shelf");
  shelf.GetTransform().SetPosition({0.0f, 3.0f, 10.0f});
  shelf.AddComponent<Collider>(BoxShape{{2.0f, 0.2f, 2.0f}});
  GameObject& ball = Body("Ball", SphereShape{0.25f}, {0.0f, 3.5f, 10.0f});
  Seconds(1.0);
  // The shelf's top is at 3.1 and the ball's radius is 0.25, which puts the ball at 3.35.
  EXPECT_NEAR(PositionOf(ball).y, 3.35f, 0.02f);

  // The shelf has no body, so moving its object must move the static collider. The ball has to
  // notice that its support is gone, even if it had come to rest, and drop to the floor.
  shelf.GetTransform().SetPosition({0.0f, 3.0f, 30.0f});
  Seconds(2.0);
  EXPECT_NEAR(PositionOf(pusher).x, 0.04f * 150, 1e-3f);
  EXPECT_NEAR(PositionOf(pusher).y, 0.5f, 1e-4f);
  EXPECT_GT(PositionOf(crate).x, PositionOf(pusher).x + 0.9f);
  EXPECT_NEAR(PositionOf(ball).y, 0.25f, 0.02f);
}

TEST_F(Bodies, SettingsChangedInPlayTakeEffectInTheNextStep) {
  GameObject& crate = Body("Crate", BoxShape{}, {0.0f, 5.0f, 0.0f}, {.isKinematic = true});
  auto* body = crate.GetComponent<Rigidbody>();
  Seconds(0.5);
  // An exact comparison: a kinematic body must not be shifted even by rounding.
  EXPECT_EQ(PositionOf(crate).y, 5.0f);
  // This is a copy, so the changes below do nothing until SetSettings hands them back.
  RigidbodySettings settings = body->Settings();
  settings.isKinematic = false;
  settings.mass = 20.0f;
  body->SetSettings(settings);
  Seconds(0.5);
  EXPECT_NEAR(body->Velocity().y, -0.5f * kG, 1e-3f);
  settings.useGravity = false;
  body->SetSettings(settings);
  Seconds(0.5);
  // With gravity off the speed must stay at the 4.905 m/s already reached. A larger value would
  // mean gravity still acts, and 0 that the change of settings reset the body.
  EXPECT_NEAR(body->Velocity().y, -0.5f * kG, 1e-3f);
}

TEST_F(Bodies, ACentreOfMassSetAgainWithinRoundingKeepsTheBodyAsItIs) {
  GameObject& crate = Body("Crate", BoxShape{}, {0.0f, 5.0f, 0.0f});
  auto* body = crate.GetComponent<Rigidbody>();
  const glm::vec3 centre{0.0f, -0.3f, 0.1f};
  body->SetCenterOfMass(centre);
  Seconds(0.1);
  // Rounding drift of a marker read back through the body's pose is no change.
  body->SetCenterOfMass(centre + glm::vec3(2e-6f, -3e-6f, 1e-6f));
  // Exactly the first value: the shift of about 0.000004 m is dropped and not stored, while the
  // 0.01 m one further down is taken over.
  EXPECT_EQ(body->CenterOfMass(), centre);
  // A real move is one.
  body->SetCenterOfMass(centre + glm::vec3(0.0f, 0.01f, 0.0f));
  EXPECT_NEAR(body->CenterOfMass().y, -0.29f, 1e-6f);
}

TEST_F(Bodies, ABodyAtRestSleepsUnlessItMustNeverSleep) {
  Floor();
  GameObject& crate = Body("Crate", BoxShape{{1.0f, 1.0f, 1.0f}}, {0.0f, 0.5f, 0.0f});
  GameObject& quad = Body("Quad", BoxShape{{1.0f, 1.0f, 1.0f}}, {5.0f, 0.5f, 0.0f}, {.neverSleep = true});
  Seconds(4.0);
  EXPECT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_FALSE(quad.GetComponent<Rigidbody>()->IsSleeping());
  crate.GetComponent<Rigidbody>()->SetVelocity({0.0f, 3.0f, 0.0f});
  // Setting a velocity must wake the body at once, before any step has run.
  EXPECT_FALSE(crate.GetComponent<Rigidbody>()->IsSleeping());
  Steps(5);
  // Rising from 0.5 at 3 m/s under gravity, the crate gains about 0.24 m in 5 steps and reaches
  // 0.74.
  EXPECT_GT(PositionOf(crate).y, 0.7f);
}

TEST_F(Bodies, ASleepingBodyLeavesItsObjectAtRestAndFollowsItWhenMoved) {
  Floor();
  GameObject& crate = Body("Crate", BoxShape{{1.0f, 1.0f, 1.0f}}, {0.0f, 0.5f, 0.0f});
  Seconds(4.0);
  ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
  const glm::vec3 resting = PositionOf(crate);
  Steps(10);
  // Compared exactly, since writing the pose of a sleeping body back to its object could add
  // rounding and make it look moved.
  EXPECT_EQ(PositionOf(crate), resting) << "asleep, nothing moves it";
  // Put somewhere else while asleep: it wakes there and falls from there.
  crate.GetTransform().SetPosition({3.0f, 2.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(PositionOf(crate).x, 3.0f, 1e-4f);
  EXPECT_LT(PositionOf(crate).y, 2.0f) << "the step after the move is written back";
  Seconds(1.5);
  EXPECT_NEAR(PositionOf(crate).y, 0.5f, 0.02f);
}

/// Pushes its body with a constant force and torque every physics step.
class Thruster : public engine::Behaviour {
 protected:
  // A force lasts for one step and so has to be given again in each. If forces piled up from step
  // to step, the speeds below would come out many times too large.
  void OnPhysicsStep() override {
    auto* body = Owner().GetComponent<Rigidbody>();
    body->AddForce({10.0f, 0.0f, 0.0f});
    body->AddTorque({0.0f, 2.0f, 0.0f});
  }
};

TEST_F(Bodies, ForcesFromThePhysicsStepActForThatStep) {
  // Angular damping is switched off so that the spin can be compared with the plain formula.
  GameObject& probe =
      Body("Probe", SphereShape{0.5f}, {0.0f, 0.0f, 0.0f}, {.mass = 2.0f, .useGravity = false, .angularDamping = 0.0f});
  probe.AddComponent<Thruster>();
  Seconds(1.0);
  auto* body = probe.GetComponent<Rigidbody>();
  // 10 N on 2 kg is 5 m/s², so 1 s gives 5 m/s.
  EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-3f);
  // A solid ball's inertia: 0.4 · m · r² = 0.2 kg·m².
  EXPECT_NEAR(body->AngularVelocity().y, 2.0f / 0.2f, 1e-2f);
  // The spin adds (0, 10, 0) x (0, 0, 1) = (10, 0, 0) at a point 1 m along z, which with the 5 m/s
  // of the ball itself makes 15.
  EXPECT_NEAR(glm::length(body->PointVelocity(PositionOf(probe) + glm::vec3(0, 0, 1))),
              glm::length(glm::vec3(15, 0, 0)), 1e-2f);
}

TEST_F(Bodies, ObjectsSwitchedOffAreOutOfTheWorldAndComeBackAtRest) {
  Floor();
  std::vector<GameObject*> off;
  for (int i = 0; i < 200; ++i) {
    auto& level = engine.CreateObject("Level" + std::to_string(i));
    // The parent is switched off before its children exist, so the components below are added to
    // objects that are already inactive and must not enter the world.
    level.SetActive(false);
    auto& crate = engine.CreateObject("Crate", &level);
    crate.GetTransform().SetPosition({static_cast<float>(i), 5.0f, 0.0f});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<Collider>(BoxShape{});
    auto& gate = engine.CreateObject("Gate", &level);
    gate.AddComponent<Collider>(BoxShape{}, engine::ColliderSettings{.isTrigger = true});
    off.push_back(&level);
  }
  Steps(10);
  engine::PhysicsCounts counts = World().Counts();
  EXPECT_EQ(counts.bodies, 0);
  EXPECT_EQ(counts.colliders, 1);  // the floor
  EXPECT_EQ(counts.triggers, 0);

  GameObject& level = *off[3];
  GameObject& crate = *level.FindChild("Crate");
  // Switching on one level must bring in its own crate and gate and nothing from the other 199.
  level.SetActive(true);
  Steps(20);
  EXPECT_EQ(World().Counts().bodies, 1);
  EXPECT_EQ(World().Counts().triggers, 1);
  EXPECT_LT(crate.GetComponent<Rigidbody>()->Velocity().y, -1.0f);

  level.SetActive(false);
  Steps(1);
  EXPECT_EQ(World().Counts().bodies, 0);
  // Moved while it is out of the world: the body must come back at this new place and not where it
  // left.
  crate.GetTransform().SetPosition({3.0f, 8.0f, 0.0f});
  level.SetActive(true);
  // Checked before a step runs: the speed from the first fall, about 3.9 m/s, must be gone.
  EXPECT_EQ(crate.GetComponent<Rigidbody>()->Velocity(), glm::vec3(0.0f));
  Steps(1);
  // One step from rest drops 9.81 x 0.02 x 0.02 = 0.004 m. With the old speed kept it would be
  // about 0.08 m more, far outside the tolerance.
  EXPECT_NEAR(PositionOf(crate).y, 8.0f - kG * 0.02f * 0.02f, 1e-4f);
}

TEST_F(Bodies, AnEngineWithoutPhysicsNeverMakesAWorld) {
  auto& o = engine.CreateObject("Plain");
  o.GetTransform().SetPosition({1, 2, 3});
  Steps(5);
  // Find returns a pointer, so it can report that there is no world. Moving objects and running
  // frames must not bring one into being.
  EXPECT_EQ(PhysicsWorld::Find(engine), nullptr);
}

TEST_F(Bodies, DestroyingAnObjectTakesItsBodyAndCollidersOut) {
  Floor();
  GameObject& bottom = Body("Bottom", BoxShape{}, {0.0f, 0.5f, 0.0f});
  GameObject& top = Body("Top", BoxShape{}, {0.0f, 1.5f, 0.0f});
  Seconds(1.0);
  // The upper crate may be asleep by now. It must lose its support together with the destroyed
  // body and come down by 1 m.
  engine.Destroy(bottom);
  Seconds(1.0);
  EXPECT_EQ(World().Counts().bodies, 1);
  EXPECT_NEAR(PositionOf(top).y, 0.5f, 0.02f);
  // A collider removed from a body leaves the body's shape.
  auto& crate = engine.CreateObject("Crate");
  crate.AddComponent<Rigidbody>();
  auto& part = engine.CreateObject("Part", &crate);
  part.AddComponent<Collider>(BoxShape{});
  crate.GetTransform().SetPosition({5.0f, 0.5f, 0.0f});
  Steps(1);
  // The floor, the upper crate from before and the new part.
  EXPECT_EQ(World().Counts().colliders, 3);
  engine.Destroy(part);
  Steps(1);
  // The crate's body stays although its last collider is gone; only the count of colliders goes
  // down.
  EXPECT_EQ(World().Counts().colliders, 2);
}

TEST_F(Bodies, ShapesThatCannotBeBuiltAreLoggedAndStayOut) {
  struct Case {
    const char* name;
    ColliderShape shape;
    // Set for a shape that is valid by itself but not allowed on a moving body, which gives a
    // different message from the malformed ones.
    bool onDynamicBody;
    const char* error;
  };
  const Case cases[] = {
      {"flat box", BoxShape{{1.0f, 0.0f, 1.0f}}, false,
       "Collider on Bad stays out of the physics world: a box needs a size above 0 on every axis, found 1 0 1."},
      {"short capsule", CapsuleShape{0.5f, 0.6f}, false,
       "Collider on Bad stays out of the physics world: a capsule needs a radius above 0 and a height of at least "
       "twice "
       "it, found radius 0.5 height 0.6."},
      {"three-point hull", ConvexHullShape{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, false,
       "Collider on Bad stays out of the physics world: a convex hull needs at least 4 points, found 3."},
      {"mesh index past the vertices", MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}}, false,
       "Collider on Bad stays out of the physics world: a mesh index 3 is past its 3 vertices."},
      {"heightfield short of heights", HeightfieldShape{2, 2, {1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}, false,
       "Collider on Bad stays out of the physics world: a heightfield of 2 by 2 samples needs 4 heights, found 3."},
      {"mesh on a dynamic body", MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}}, true,
       "Collider on Bad is left out of the body on Bad: a dynamic body cannot carry a mesh or heightfield."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    auto& bad = e.CreateObject("Bad");
    // The body is added before the collider, so the mesh meets a dynamic body when the shape is
    // taken into the world.
    if (c.onDynamicBody) bad.AddComponent<Rigidbody>();
    auto& collider = bad.AddComponent<Collider>(c.shape);
    e.Tick(kStep);
    // The whole text is compared, including the numbers found, so a change to the wording or to
    // the way numbers are written has to be made here too. On a mismatch the last log line is
    // printed.
    EXPECT_TRUE(e.GetLog().ContainsError(c.error, 0)) << e.GetLog().Lines().back().text;
    EXPECT_FALSE(collider.InWorld());
    EXPECT_EQ(PhysicsWorld::Of(e).Counts().colliders, 0);
  }
}

}  // namespace
