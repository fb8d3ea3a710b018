// Trigger volumes: enter and leave once per physics step to the two colliders' own objects,
// real contact only, no events for objects switched off, and volumes that ride on bodies.
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/Behaviour.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::BoxShape;
using engine::Collider;
using engine::ColliderSettings;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::RigidbodySettings;
using engine::SphereShape;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Events = std::vector<std::string>;

/// Writes "STEP: OBJECT enters|leaves OTHER-OBJECT (OTHER-TAG)" for every trigger event it gets.
class TriggerLog : public engine::Behaviour {
 public:
  using Reaction = std::function<void(TriggerLog&, Collider&)>;
  TriggerLog(Events& events, Reaction onEnter = {}) : events_(events), onEnter_(std::move(onEnter)) {}

 protected:
  void OnTriggerEnter(Collider& other) override {
    Write("enters", other);
    if (onEnter_) onEnter_(*this, other);
  }
  void OnTriggerLeave(Collider& other) override { Write("leaves", other); }

 private:
  void Write(const char* what, Collider& other) {
    auto step = PhysicsWorld::Find(GetEngine())->StepCount();
    events_.push_back(std::to_string(step) + ": " + Owner().Name() + " " + what + " " + other.Owner().Name() + " (" +
                      other.Owner().Tag() + ")");
  }
  Events& events_;
  Reaction onEnter_;
};

const ColliderSettings kTrigger{.isTrigger = true};

class Triggers : public PhysicsTest {
 protected:
  /// A static trigger volume (a box of SIZE) at POSITION, logging its events.
  GameObject& Volume(const std::string& name, glm::vec3 position, glm::vec3 size, TriggerLog::Reaction onEnter = {}) {
    auto& v = engine.CreateObject(name);
    v.SetTag("volume");
    v.GetTransform().SetPosition(position);
    v.AddComponent<Collider>(BoxShape{size}, kTrigger);
    v.AddComponent<TriggerLog>(events, std::move(onEnter));
    return v;
  }
  /// A kinematic box (0.2 m) at POSITION, logging its events: it stays where a test puts it.
  GameObject& Probe(const std::string& name, glm::vec3 position) {
    GameObject& p = Body(name, BoxShape{glm::vec3(0.2f)}, position, {.isKinematic = true});
    p.SetTag("probe");
    p.AddComponent<TriggerLog>(events);
    return p;
  }
  Events Take() {
    Events out;
    out.swap(events);
    return out;
  }
  Events events;
};

TEST_F(Triggers, AFallingColliderEntersAndLeavesOnceToBothObjectsAndNotTheirParents) {
  Volume("Gate", {0.0f, 5.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  auto& ball = engine.CreateObject("Ball");
  ball.GetTransform().SetPosition({0.0f, 8.0f, 0.0f});
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<TriggerLog>(events);
  auto& shell = engine.CreateObject("Shell", &ball);
  shell.SetTag("Player");
  shell.AddComponent<Collider>(SphereShape{0.25f});
  shell.AddComponent<TriggerLog>(events, [&](TriggerLog&, Collider&) {
    // Contacts are found at the start of a step, so the report comes within two steps'
    // travel (7 m/s here) of the ball's bottom reaching the gate's top at 5.5 m.
    EXPECT_NEAR(PositionOf(ball).y - 0.25f, 5.5f, 2 * 7.0f * kStep);
  });
  Seconds(2.0);
  // The fall to 5.5 m takes 0.6 s (step 31 or 32); through the 1 m gate another 0.12 s.
  Events got = Take();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_THAT(got[0], ::testing::EndsWith("Gate enters Shell (Player)"));
  EXPECT_THAT(got[1], ::testing::EndsWith("Shell enters Gate (volume)"));
  EXPECT_THAT(got[2], ::testing::EndsWith("Gate leaves Shell (Player)"));
  EXPECT_THAT(got[3], ::testing::EndsWith("Shell leaves Gate (volume)"));
  EXPECT_EQ(got[0].substr(0, 3), got[1].substr(0, 3));
  EXPECT_EQ(got[2].substr(0, 3), got[3].substr(0, 3));
}

TEST_F(Triggers, BoundsThatOverlapWithoutContactAreNoEntry) {
  auto& ball = engine.CreateObject("Ball");
  ball.AddComponent<Collider>(SphereShape{1.0f}, kTrigger);
  ball.AddComponent<TriggerLog>(events);
  // Inside the sphere's bounding box, outside the sphere: the nearest corner is 1 cm out.
  GameObject& probe = Probe("Probe", {0.815f, 0.815f, 0.0f});
  Steps(5);
  EXPECT_THAT(Take(), IsEmpty());
  probe.GetTransform().SetPosition({0.6f, 0.6f, 0.0f});
  Steps(1);
  EXPECT_THAT(Take(), ElementsAre("6: Ball enters Probe (probe)", "6: Probe enters Ball (Untagged)"));
}

TEST_F(Triggers, TwoVolumesMeetNothingAndStaticVolumesMeetOnlyBodies) {
  Floor();
  Volume("Gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});  // half in the floor
  // A volume riding on a kinematic body, inside the gate.
  auto& carrier = engine.CreateObject("Carrier");
  carrier.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  carrier.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
  auto& sensor = engine.CreateObject("Sensor", &carrier);
  sensor.AddComponent<Collider>(BoxShape{glm::vec3(0.5f)}, kTrigger);
  sensor.AddComponent<TriggerLog>(events);
  Steps(5);
  EXPECT_THAT(Take(), IsEmpty());
  // A volume on a body meets static ground.
  carrier.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_THAT(Take(), ElementsAre("6: Sensor enters Floor (Untagged)"));
}

TEST_F(Triggers, SwitchedOffRaisesNoLeaveAndSwitchedOnEntersInTheNextStep) {
  for (bool switchTheVolume : {false, true}) {
    SCOPED_TRACE(switchTheVolume ? "the volume switched" : "the body switched");
    engine::Engine e;
    Events log;
    auto& gate = e.CreateObject("Gate");
    gate.AddComponent<Collider>(BoxShape{glm::vec3(2.0f)}, kTrigger);
    gate.AddComponent<TriggerLog>(log);
    auto& probe = e.CreateObject("Probe");
    probe.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    probe.AddComponent<Collider>(BoxShape{glm::vec3(0.2f)});
    e.Tick(kStep);
    EXPECT_THAT(log, ElementsAre("1: Gate enters Probe (Untagged)"));
    GameObject& switched = switchTheVolume ? gate : probe;
    switched.SetActive(false);
    for (int i = 0; i < 5; ++i) e.Tick(kStep);
    EXPECT_EQ(log.size(), 1u);
    switched.SetActive(true);
    e.Tick(kStep);
    EXPECT_THAT(log, ElementsAre("1: Gate enters Probe (Untagged)", "7: Gate enters Probe (Untagged)"));
    // Off and on again between two steps is a fresh entry as well.
    switched.SetActive(false);
    switched.SetActive(true);
    e.Tick(kStep);
    EXPECT_EQ(log.size(), 3u);
  }
}

TEST_F(Triggers, AVolumeSwitchedOffOnEntryDropsTheRestOfThatStepsEventsAndIsNotEnteredAgain) {
  struct Case {
    const char* name;
    std::function<void(engine::Engine&, GameObject&)> remove;
  };
  const Case cases[] = {{"switched off", [](engine::Engine&, GameObject& o) { o.SetActive(false); }},
                        {"destroyed", [](engine::Engine& e, GameObject& o) { e.Destroy(o); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Events log;
    auto& checkpoint = e.CreateObject("Checkpoint");
    checkpoint.AddComponent<Collider>(BoxShape{glm::vec3(2.0f)}, kTrigger);
    checkpoint.AddComponent<TriggerLog>(log, [&](TriggerLog& self, Collider&) { c.remove(e, self.Owner()); });
    for (const char* name : {"First", "Second"}) {
      auto& probe = e.CreateObject(name);
      probe.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
      probe.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
      probe.AddComponent<Collider>(BoxShape{glm::vec3(0.2f)});
      probe.AddComponent<TriggerLog>(log);
    }
    e.Tick(kStep);
    // Both probes arrive in the same step; the first pair's event goes out whole, the
    // second finds the checkpoint gone.
    for (const char* name : {"First", "Second"}) e.FindByPath(name)->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) e.Tick(kStep);
    EXPECT_THAT(log, ElementsAre("2: Checkpoint enters First (Untagged)", "2: First enters Checkpoint (Untagged)"));
  }
}

TEST_F(Triggers, AVolumeOnABodyIgnoresItsBodyAndLosesCargoOnlyWhenItFallsOff) {
  struct Case {
    const char* name;
    std::function<void(GameObject& cargo)> act;
    std::size_t leaves;
  };
  const Case cases[] = {
      {"knocked off",
       [](GameObject& cargo) {
         cargo.GetComponent<Rigidbody>()->SetVelocity({6.0f, 2.0f, 0.0f});
       },
       1},
      {"switched off", [](GameObject& cargo) { cargo.SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Events log;
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Collider>(BoxShape{{100.0f, 1.0f, 100.0f}});
    auto& quad = e.CreateObject("Quad");
    quad.GetTransform().SetPosition({0.0f, 0.2f, 0.0f});
    quad.AddComponent<Rigidbody>(RigidbodySettings{.mass = 250.0f});
    quad.AddComponent<Collider>(BoxShape{{1.2f, 0.4f, 2.0f}});
    auto& volume = e.CreateObject("CargoVolume", &quad);
    volume.SetTag("loser");
    volume.GetTransform().SetLocalPosition({0.0f, 0.6f, -0.5f});
    volume.AddComponent<Collider>(BoxShape{{1.2f, 0.8f, 1.0f}}, kTrigger);
    volume.AddComponent<TriggerLog>(log);
    auto& cargo = e.CreateObject("Cargo", &quad);
    cargo.GetTransform().SetLocalPosition({0.0f, 0.45f, -0.5f});
    cargo.AddComponent<Rigidbody>(RigidbodySettings{.mass = 10.0f});
    cargo.AddComponent<Collider>(BoxShape{glm::vec3(0.5f)});
    for (int i = 0; i < 50; ++i) e.Tick(kStep);
    EXPECT_THAT(log, ElementsAre("1: CargoVolume enters Cargo (Untagged)"));

    // Placing the quad elsewhere takes the volume and the cargo along: nothing leaves.
    quad.GetTransform().SetPosition({20.0f, 0.2f, 5.0f});
    for (int i = 0; i < 25; ++i) e.Tick(kStep);
    EXPECT_EQ(log.size(), 1u);

    c.act(cargo);
    for (int i = 0; i < 50; ++i) e.Tick(kStep);
    EXPECT_EQ(log.size() - 1, c.leaves);
    if (c.leaves) {
      EXPECT_THAT(log.back(), ::testing::EndsWith("CargoVolume leaves Cargo (Untagged)"));
    }
  }
}

}  // namespace
