// Every garage quad, built from the shipped tuning, drives off a flat floor upright, and the best one is fastest; its
// lights, siren, cargo and lid work.
#include "game/content/QuadBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "game/content/QuadLooks.h"
#include "game/content/TrailProps.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"
#include "support/FlatFloorDrive.h"
#include "support/QuadsFileText.h"
#include "support/ScratchFolder.h"

namespace {

using test_support::CargoWatch;
using test_support::FlatFloorDrive;
using test_support::ShippedQuads;

// Reads a field by name through the engine's type description. The name must exist, as the result
// is used unchecked, and T must be exactly the type the value holds, since std::get does not
// convert.
template <class T>
T Field(const engine::Behaviour& b, const char* name) {
  return std::get<T>(b.Type()->FindField(name)->get(b));
}

bool AllActive(const std::vector<engine::Ref<engine::GameObject>>& group, bool active) {
  for (const auto& o : group)
    if (o->ActiveSelf() != active) return false;
  // An empty group gives false whichever state is asked for, so lights that were never built
  // cannot pass as all on or all off.
  return !group.empty();
}

/// metres between the cargo and the centre of the volume that watches it
float CargoOffset(const game::BuiltQuad& q) {
  // Both positions are in world space and the volume rides with the quad, so the distance stays
  // small while the cargo is aboard, wherever the quad has driven.
  return glm::distance(q.cargo->GetTransform().Position(), q.cargoVolume->Owner().GetTransform().Position());
}

TEST(QuadBuilder, EachQuadDrivesForwardUprightForFiveSecondsAndTheLastIsFastest) {
  const auto quads = ShippedQuads();
  // The test must stop here on any other count, because the speeds go into an array of five and
  // index 4 is read as the last quad.
  ASSERT_EQ(quads.size(), 5u);
  std::array<float, 5> speeds{};
  for (std::size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(quads[i].name);
    // Each quad gets an engine and a floor of its own, so nothing from the previous drive can
    // touch its speed.
    FlatFloorDrive drive(quads[i]);
    const game::BuiltQuad& q = drive.quad;
    drive.Seconds(1.0);  // settle on the springs
    const float restHeight = q.root->GetTransform().Position().y;
    EXPECT_NEAR(restHeight, 0.0f, 0.15f) << "the root stands on the ground";
    drive.engine.GetInput().SetKey("W", true);
    drive.Seconds(5.0);
    speeds[i] = drive.ForwardSpeed();
    EXPECT_GT(speeds[i], 5.0f);
    EXPECT_GT(q.root->GetTransform().Up().y, 0.9f);
    EXPECT_LT(CargoOffset(q), 0.15f) << "the cargo stayed on the rack";
    // Five seconds of full throttle must have changed gear upwards, so a gearbox stuck in gear 1
    // fails even if the quad is fast enough.
    EXPECT_GT(std::get<int>(engine::TypeOf<game::JsVehicleController>().FindField("currentGear")->get(*q.vehicle)), 1);
  }
  // The last quad is compared with each of the others; no order is asked among those four.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_GT(speeds[4], speeds[i]) << "quad " << i << ": " << speeds[i] << " m/s";
}

}  // namespace

namespace {

TEST(QuadBuilder, TheCargoRidesThroughHardBrakingButARolloverThrowsItOutOfItsVolume) {
  const auto quads = ShippedQuads();
  ASSERT_EQ(quads.size(), 5u);
  FlatFloorDrive drive(quads[4]);  // the hardest accelerating and braking quad
  const game::BuiltQuad& q = drive.quad;
  auto& watch = q.cargoVolume->Owner().AddComponent<CargoWatch>();
  drive.Seconds(1.0);
  drive.engine.GetInput().SetKey("W", true);
  drive.Seconds(5.0);
  drive.engine.GetInput().SetKey("W", false);
  // The throttle is released before the brake is pressed, so the stop measures braking alone. The
  // brake key then stays down for the rest of the test.
  drive.engine.GetInput().SetKey("Space", true);
  drive.Seconds(5.0);
  EXPECT_LT(glm::length(q.root->GetComponent<engine::Rigidbody>()->Velocity()), 0.5f);
  EXPECT_LT(CargoOffset(q), 0.15f);
  // Checked before the rollover, so that the single leave expected at the end can only come from
  // the rollover.
  EXPECT_EQ(watch.left, 0);

  // Dropped past its side and still rolling, the quad rolls on and throws the cargo clear of
  // the rack (dropped still, it may lie on its side with the box pinned under the rails).
  q.root->GetTransform().SetPosition(q.root->GetTransform().Position() + glm::vec3(0.0f, 2.5f, 0.0f));
  // This replaces the whole rotation: the quad faces along z again, rolled 120 degrees, which is
  // 30 past lying on its side. The spin of 4 rad/s, about 229 degrees a second, has the same sign
  // and so carries the roll onward.
  q.root->GetTransform().SetRotation(glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 0, 1)));
  q.root->GetComponent<engine::Rigidbody>()->SetAngularVelocity({0.0f, 0.0f, 4.0f});
  drive.Seconds(3.0);
  EXPECT_GT(CargoOffset(q), 1.0f);
  // Exactly one: cargo that fell back into the volume and left again would count twice.
  EXPECT_EQ(watch.left, 1);
}

}  // namespace

namespace {

// A trail's props are light: a quad that runs into one knocks it aside and rides on, cargo aboard.
TEST(QuadBuilder, APropInTheWayIsKnockedAsideAndTheCargoStaysAboard) {
  const auto quads = ShippedQuads();
  ASSERT_FALSE(quads.empty());
  for (game::PropKind kind : {game::PropKind::Post, game::PropKind::Bale, game::PropKind::Barrel}) {
    SCOPED_TRACE(static_cast<int>(kind));
    FlatFloorDrive drive(quads[0]);
    auto& watch = drive.quad.cargoVolume->Owner().AddComponent<CargoWatch>();
    auto& props = game::BuildProps(drive.engine, drive.engine.CreateObject("Trail"), {{kind, {0.0f, 14.0f}, 0.0f}});
    engine::Transform& prop = props.Children().front()->GetTransform();
    prop.SetPosition({0.0f, 0.0f, 14.0f});  // on the test floor, not the world's ground
    drive.Seconds(1.0);
    drive.engine.GetInput().SetKey("W", true);
    drive.Seconds(5.0);
    EXPECT_GT(drive.quad.root->GetTransform().Position().z, 16.0f) << "the quad got past it";
    EXPECT_GT(glm::distance(prop.Position(), glm::vec3(0.0f, 0.0f, 14.0f)), 0.5f) << "knocked aside";
    EXPECT_EQ(watch.left, 0);
  }
}

TEST(QuadBuilder, EveryQuadCarriesFiveDarkLightGroupsAndASirenInTheirPlaces) {
  for (const auto& tuning : ShippedQuads()) {
    SCOPED_TRACE(tuning.name);
    FlatFloorDrive drive(tuning);
    const game::BuiltQuad& q = drive.quad;
    game::JSVehicleLightControl& c = *q.lights;
    // Where on the quad each group sits: +1 the front half, −1 the rear half, 0 both.
    const struct {
      const char* group;
      const std::vector<engine::Ref<engine::GameObject>>& lights;
      int end;
    } groups[] = {
        {"headlights", c.headlightElements, 1},   {"brake", c.brakeLightsElements, -1},
        {"signal", c.signalElements, 0},          {"extra", c.extraLightsElements, 1},
        {"reverse", c.reverseLightsElements, -1}, {"siren red", q.siren->redLights, 0},
        {"siren blue", q.siren->blueLights, 0},
    };
    for (const auto& g : groups) {
      SCOPED_TRACE(g.group);
      ASSERT_FALSE(g.lights.empty());
      for (const auto& o : g.lights) {
        EXPECT_TRUE(o->GetComponent<engine::Light>()) << o->Name();
        // Its lens glows in the light's own colour, shown and hidden with the lamp.
        const auto* lens = o->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(lens && lens->mesh.built) << o->Name();
        EXPECT_GT(glm::dot(lens->material.emissive, o->GetComponent<engine::Light>()->colour), 1.0f) << o->Name();
        EXPECT_FALSE(o->ActiveSelf()) << o->Name() << " starts dark";
        EXPECT_EQ(o->Parent(), q.root) << o->Name();
        const float z = o->GetTransform().LocalPosition().z;
        if (g.end != 0) {
          EXPECT_GT(z * static_cast<float>(g.end), 0.8f) << o->Name() << " at z " << z;
        }
      }
    }
    // The signals mark all four corners.
    int corners = 0;
    for (const auto& o : c.signalElements) {
      const glm::vec3 p = o->GetTransform().LocalPosition();
      corners |= 1 << ((p.x > 0.0f ? 1 : 0) + (p.z > 0.0f ? 2 : 0));
    }
    EXPECT_EQ(corners, 0b1111);
    for (const auto& o : q.siren->redLights) EXPECT_GT(o->GetComponent<engine::Light>()->colour.r, 0.9f);
    for (const auto& o : q.siren->blueLights) EXPECT_GT(o->GetComponent<engine::Light>()->colour.b, 0.9f);

    ASSERT_TRUE(q.siren->sirenSound && q.siren->sirenSound->clip);
    EXPECT_EQ(q.siren->sirenSound->clip->name, "QuadSiren");
    EXPECT_TRUE(q.siren->sirenSound->loop);
    EXPECT_FALSE(q.siren->sirenSound->IsPlaying());

    const auto boxes = drive.engine.FindObjectsWithTag("box");
    ASSERT_EQ(boxes.size(), 1u) << "the cargo alone carries the tag: the lid is part of it, not a second box";
    EXPECT_EQ(boxes[0], q.cargo);
  }
}

/// The drawn meshes of Q's objects that are drawn now, by the object's name.
std::vector<std::pair<std::string, const engine::MeshData*>> DrawnMeshes(engine::Engine& e, const game::BuiltQuad& q) {
  std::vector<std::pair<std::string, const engine::MeshData*>> drawn;
  for (const engine::MeshRenderer* r : engine::RenderRegistryOf(e).renderers.Items()) {
    // The walk climbs from each renderer's owner to the quad's root or to the top of the tree.
    // Objects that belong to something else, such as a second quad in the same engine, end at null
    // and are left out.
    const engine::GameObject* o = &r->Owner();
    while (o && o != q.root) o = o->Parent();
    if (o) drawn.emplace_back(r->Owner().Name(), r->mesh.built.get());
  }
  return drawn;
}

/// The distinct colours MESH's vertices wear.
std::vector<glm::vec4> Colours(const engine::MeshData& mesh) {
  std::vector<glm::vec4> colours;
  // Colours are compared exactly, so two shades that differ by the smallest step count as two.
  for (const auto& v : mesh.vertices)
    if (std::find(colours.begin(), colours.end(), v.colour) == colours.end()) colours.push_back(v.colour);
  return colours;
}

TEST(QuadBuilder, QuadsOfOneKindShareTheirFewMeshesAndEachKindWearsItsOwnPaint) {
  const auto tunings = ShippedQuads();
  ASSERT_EQ(tunings.size(), 5u);
  engine::Engine e;
  const game::BuiltQuad a = game::BuildQuad(e, tunings[2], "A");
  const game::BuiltQuad b = game::BuildQuad(e, tunings[2], "B");
  const auto drawnA = DrawnMeshes(e, a), drawnB = DrawnMeshes(e, b);
  // Lights off: the body with its rider, the handlebars with the gloves, two forearms, four
  // wheels, the crate and its lid.
  EXPECT_EQ(drawnA.size(), 10u);
  ASSERT_EQ(drawnA.size(), drawnB.size());
  std::vector<const engine::MeshData*> meshesA, meshesB;
  for (const auto& [name, mesh] : drawnA) {
    ASSERT_NE(mesh, nullptr) << name << " is drawn from a built mesh";
    meshesA.push_back(mesh);
  }
  for (const auto& [name, mesh] : drawnB) meshesB.push_back(mesh);
  std::sort(meshesA.begin(), meshesA.end());
  std::sort(meshesB.begin(), meshesB.end());
  EXPECT_EQ(meshesA, meshesB) << "a second quad of the kind builds nothing new";
  EXPECT_EQ(std::unique(meshesA.begin(), meshesA.end()) - meshesA.begin(), 6)
      << "one wheel mesh for all four wheels, one forearm for both";

  // Each kind wears a paint that no other kind has.
  std::vector<std::vector<glm::vec4>> colours;
  for (int look = 0; look < 5; ++look)
    colours.push_back(Colours(*game::QuadMeshesFor(game::LookOf(tunings[look])).body));
  for (int look = 0; look < 5; ++look) {
    const bool own = std::any_of(colours[look].begin(), colours[look].end(), [&](const glm::vec4& c) {
      for (int other = 0; other < 5; ++other)
        if (other != look && std::find(colours[other].begin(), colours[other].end(), c) != colours[other].end())
          return false;
      return true;
    });
    EXPECT_TRUE(own) << "look " << look << " has a colour of its own";
  }
}

TEST(QuadBuilder, TheHandlebarsTurnWithTheSteeringAndTheForearmsKeepHoldOfTheGrips) {
  for (const auto& tuning : ShippedQuads()) {
    SCOPED_TRACE(tuning.name);
    FlatFloorDrive drive(tuning);
    const game::BuiltQuad& q = drive.quad;
    engine::GameObject& bars = *q.root->FindChild("Handlebars");
    auto reach = [&](const char* side) {
      // How far the forearm's far end lies from its hand on the bars, in metres.
      const engine::Transform& arm = q.root->FindChild(std::string(side) + "Forearm")->GetTransform();
      const glm::vec3 end = arm.Position() + arm.Forward() * (arm.LocalScale().z * game::QuadSteering().forearmLength);
      return glm::distance(end, bars.FindChild(std::string(side) + "Hand")->GetTransform().Position());
    };
    // degrees the bars point to the right of the quad's heading, seen from above
    auto turned = [&] {
      const glm::vec3 local = glm::inverse(q.root->GetTransform().Rotation()) * bars.GetTransform().Forward();
      return glm::degrees(std::atan2(local.x, local.z));
    };
    drive.Seconds(0.5);
    EXPECT_NEAR(turned(), 0.0f, 0.5f);
    const glm::vec3 straight =
        bars.FindChild("rightHand")->GetTransform().Position() - q.root->GetTransform().Position();
    for (const char* key : {"D", "A"}) {
      SCOPED_TRACE(key);
      drive.engine.GetInput().SetKey(key, true);
      drive.Seconds(1.0);
      const float steer = q.vehicle->frontLeftWheel->steerAngle;
      EXPECT_NEAR(std::fabs(steer), tuning.tuning.maxSteerAngle, 1e-3f);
      // The post leans back, so the bars turn about a tilted axis: a little less seen from above.
      EXPECT_NEAR(turned(), steer, 0.08f * std::fabs(steer));
      const glm::vec3 hand = bars.FindChild("rightHand")->GetTransform().Position() - q.root->GetTransform().Position();
      // The smallest quad's bars at its 18° of lock move the grip some 9 cm.
      EXPECT_GT(glm::distance(hand, straight), 0.08f) << "the right hand moves with the bars";
      for (const char* side : {"left", "right"}) EXPECT_LT(reach(side), 0.005f) << side;
      drive.engine.GetInput().SetKey(key, false);
    }
    drive.Seconds(1.0);
    EXPECT_NEAR(turned(), 0.0f, 0.5f);
  }
}

TEST(QuadBuilder, TheDrivingKeysAndTheOnScreenButtonsReachEveryQuadsLights) {
  for (const auto& tuning : ShippedQuads()) {
    SCOPED_TRACE(tuning.name);
    FlatFloorDrive drive(tuning);
    const game::BuiltQuad& q = drive.quad;
    drive.Tap("H");
    EXPECT_TRUE(AllActive(q.lights->headlightElements, true));
    // The key switched the lights on and the button must switch them off, which shows that both
    // act on one state. The click takes effect in the frame that follows.
    drive.controller->headLightsButton->OnPointerClick();
    drive.engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(AllActive(q.lights->headlightElements, false));
  }

  // The remaining controls are tried on the first quad alone.
  FlatFloorDrive drive(ShippedQuads().at(0));
  const game::BuiltQuad& q = drive.quad;
  game::JSInputController& input = *drive.controller;
  const struct {
    const char* key;
    engine::Ref<game::JSCustomButton>& button;
    const std::vector<engine::Ref<engine::GameObject>>& lights;
  } toggles[] = {
      {"T", input.signalLightsButton, q.lights->signalElements},
      {"E", input.extraLightsButton, q.lights->extraLightsElements},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.key);
    // As with the headlights, the key turns the group on and the button turns it off again.
    drive.Tap(t.key);
    EXPECT_TRUE(AllActive(t.lights, true));
    t.button->OnPointerClick();
    drive.engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(AllActive(t.lights, false));
  }

  // The siren's lights flash from its first frame on, so only switching it off fixes their state.
  drive.Tap("P");
  EXPECT_TRUE(Field<bool>(*q.siren, "isSirenOn"));
  EXPECT_TRUE(q.siren->sirenSound->IsPlaying());
  // Half a second of flashing passes before the switch-off, so the siren is stopped in the middle
  // of its running and not in its first frame.
  drive.Seconds(0.5);
  input.sirenButton->OnPointerClick();
  drive.engine.Tick(1.0 / 60.0);
  EXPECT_FALSE(q.siren->sirenSound->IsPlaying());
  EXPECT_TRUE(AllActive(q.siren->redLights, false));
  EXPECT_TRUE(AllActive(q.siren->blueLights, false));

  // Brake and reverse lights follow their keys while held.
  const struct {
    const char* key;
    const std::vector<engine::Ref<engine::GameObject>>& lights;
  } held[] = {{"Space", q.lights->brakeLightsElements}, {"S", q.lights->reverseLightsElements}};
  for (const auto& h : held) {
    SCOPED_TRACE(h.key);
    // Unlike the toggles above, these lights must go out in the first frame after the key is
    // released.
    drive.engine.GetInput().SetKey(h.key, true);
    drive.Seconds(0.2);
    EXPECT_TRUE(AllActive(h.lights, true));
    drive.engine.GetInput().SetKey(h.key, false);
    drive.engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(AllActive(h.lights, false));
  }
}

/// A camera drawn over every other, 3 m above the lid looking straight down at its middle.
void LookDownAtLid(FlatFloorDrive& drive, engine::Camera& camera) {
  // The aim point is 0.2 m forward of the lid object's own origin, because that origin is not at
  // the middle of the panel.
  const glm::vec3 lid = drive.quad.lid->Owner().GetTransform().TransformPoint({0.0f, 0.0f, 0.2f});
  camera.GetTransform().SetPosition(lid + glm::vec3(0.0f, 3.0f, 0.0f));
  // The camera looks straight down, so the world's up lies along its view and cannot set which way
  // the picture is turned; the quad's forward direction serves instead.
  camera.GetTransform().LookAt(lid, drive.quad.root->GetTransform().Forward());
  const auto* screen = drive.engine.GetService<engine::Screen>();
  // The middle of the screen is the camera's line of sight, so a ray through the mouse meets the
  // point aimed at.
  drive.engine.GetInput().SetMousePosition({screen->Width() / 2.0f, screen->Height() / 2.0f});
}

/// Where the lid's panel sits in the cargo box's own space.
glm::vec3 LidPanel(const game::BuiltQuad& q) {
  const engine::GameObject& panel = *q.lid->Owner().FindChild("Panel");
  // Measured in the box's own space, the panel's place changes with the lid's swing and not with
  // the drive, so values taken before and after driving can be compared.
  return q.cargo->GetTransform().InverseTransformPoint(panel.GetTransform().Position());
}

TEST(QuadBuilder, TheCargoLidOpensAndShutsOnAClickRayAtItAndRidesWithTheBox) {
  FlatFloorDrive drive(ShippedQuads().at(2));
  const game::BuiltQuad& q = drive.quad;
  auto& camera = drive.engine.CreateObject("ClickCamera").AddComponent<engine::Camera>();
  // The depth puts this camera in front of the quad's others, so the click ray is cast from here.
  camera.depth = 10.0f;
  drive.Seconds(0.5);
  const glm::vec3 shut = LidPanel(q);
  EXPECT_NEAR(shut.y, 0.19f, 0.01f) << "lying on the box's top";

  // A click beside the box misses the lid.
  LookDownAtLid(drive, camera);
  // The mouse is moved after the camera is placed, because placing the camera also centres the
  // mouse. The click call is the same one that opens the lid below, so the ray alone makes the
  // difference.
  drive.engine.GetInput().SetMousePosition({5.0f, 5.0f});
  q.lid->OnPointerClick();
  EXPECT_FALSE(Field<bool>(*q.lid, "isOpen"));

  LookDownAtLid(drive, camera);
  q.lid->OnPointerClick();
  EXPECT_TRUE(Field<bool>(*q.lid, "isOpen"));
  EXPECT_TRUE(q.lid->openSound->IsPlaying());
  // The state and the sound change at once on the click, but the panel needs time to swing, so its
  // place is read a second later.
  drive.Seconds(1.0);
  const glm::vec3 open = LidPanel(q);
  EXPECT_GT(open.y, 0.3f) << "swung up";
  EXPECT_LT(open.z, -0.225f) << "over the back edge, clear of the rider";

  // Driven off with the lid open, the box keeps the lid on its back edge and stays aboard.
  drive.engine.GetInput().SetKey("W", true);
  drive.Seconds(3.0);
  drive.engine.GetInput().SetKey("W", false);
  EXPECT_GT(drive.ForwardSpeed(), 3.0f);
  // The open panel must be within 2 cm of where it was before the drive, so it neither swings nor
  // slips under acceleration.
  EXPECT_NEAR(glm::distance(LidPanel(q), open), 0.0f, 0.02f);
  EXPECT_LT(CargoOffset(q), 0.15f);

  // The quad has driven away from the camera, so the camera has to be placed over the lid again
  // before the second click.
  LookDownAtLid(drive, camera);
  q.lid->OnPointerClick();
  EXPECT_FALSE(Field<bool>(*q.lid, "isOpen"));
  EXPECT_TRUE(q.lid->closeSound->IsPlaying());
  drive.Seconds(1.0);
  EXPECT_NEAR(glm::distance(LidPanel(q), shut), 0.0f, 0.01f);
}

TEST(QuadBuilder, AFullLockCircleAtFullThrottleComesRoundWithTheQuadUprightAndTheCargoAboard) {
  for (const auto& tuning : ShippedQuads()) {
    SCOPED_TRACE(tuning.name);
    FlatFloorDrive drive(tuning);
    const game::BuiltQuad& q = drive.quad;
    auto& watch = q.cargoVolume->Owner().AddComponent<CargoWatch>();
    drive.Seconds(1.0);
    auto& input = drive.engine.GetInput();
    // From rest: a 4x4 pulls hardest at full lock there.
    input.SetKey("W", true);
    input.SetKey("D", true);
    float turned = 0.0f;
    float lowestUp = 1.0f;
    glm::vec3 was = q.root->GetTransform().Forward();
    // 1000 fixed steps are the 20 s named in the message below; the loop ends sooner once the
    // circle is complete.
    for (int step = 0; step < 1000 && turned < 360.0f; ++step) {
      drive.engine.Tick(engine::Time::kFixedStep);
      const glm::vec3 now = q.root->GetTransform().Forward();
      // The small signed turns of single steps are added up, because one angle taken from the
      // start would wrap at 180 degrees and never reach 360. A nose going from (0, 0, 1) towards
      // (1, 0, 0) counts as positive, which is the way D turns.
      turned += glm::degrees(std::atan2(glm::cross(was, now).y, glm::dot(was, now)));
      was = now;
      // The lowest value over the whole circle is kept, so a quad that tips and recovers is still
      // caught.
      lowestUp = std::min(lowestUp, q.root->GetTransform().Up().y);
    }
    EXPECT_GE(turned, 360.0f) << "came round within 20 s";
    EXPECT_GT(lowestUp, 0.8f) << "did not tip";
    EXPECT_EQ(watch.left, 0);
    // Looser than the 0.15 m allowed when driving straight, since the cargo is also pushed
    // sideways here.
    EXPECT_LT(CargoOffset(q), 0.3f);
  }
}

}  // namespace

namespace {

// The tuning ranges are what the physics survives: quads at their edges, driven hard, stay finite
// and on the floor (past them, 3e38 turned the position to NaN and 1e-30 kg fell without end).
TEST(QuadBuilder, QuadsAtTheEdgesOfTheTuningRangesStayFiniteAndOnTheFloor) {
  const struct {
    const char* name;
    const char* numbers;
  } edges[] = {
      {"all low", R"("motorForce": 1, "gearRatios": [0.1], "shiftThreshold": 1, "topSpeed": 1, "mass": 20,
                     "grip": 0.1, "loadSensitivity": 0, "brakeForce": 1, "maxSteerAngle": 1,
                     "wheelRadius": 0.14, "track": 0.7)"},
      {"all high", R"("motorForce": 5000, "gearRatios": [20], "shiftThreshold": 100000, "topSpeed": 100,
                      "mass": 5000, "grip": 5, "loadSensitivity": 0.5, "brakeForce": 20000, "maxSteerAngle": 60,
                      "wheelRadius": 0.49, "track": 1.6)"},
      {"light and strong", R"("motorForce": 5000, "gearRatios": [20, 0.1], "shiftThreshold": 1, "topSpeed": 100,
                              "mass": 20, "grip": 5, "loadSensitivity": 0.5, "brakeForce": 20000, "maxSteerAngle": 60,
                              "wheelRadius": 0.21, "track": 0.7)"},
      {"heavy and weak", R"("motorForce": 1, "gearRatios": [0.1], "shiftThreshold": 100000, "topSpeed": 1,
                            "mass": 5000, "grip": 0.1, "loadSensitivity": 0, "brakeForce": 1, "maxSteerAngle": 1,
                            "wheelRadius": 0.32, "track": 1.6)"},
  };
  for (const auto& edge : edges) {
    SCOPED_TRACE(edge.name);
    const std::string text =
        quads_file::File([&](int) { return std::string(R"("enable4x4": true, )") + edge.numbers; });
    std::string error;
    const auto quads = game::ParseQuadCatalogue(text, "edges.json", error);
    ASSERT_TRUE(quads) << error;
    FlatFloorDrive drive(quads->front());
    drive.engine.GetInput().SetKey("W", true);
    drive.engine.GetInput().SetKey("D", true);
    drive.Seconds(5.0);
    drive.engine.GetInput().SetKey("W", false);
    drive.engine.GetInput().SetKey("S", true);
    drive.Seconds(3.0);
    const glm::vec3 at = drive.quad.root->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
        << at.x << " " << at.y << " " << at.z;
    EXPECT_GT(at.y, -2.0f) << "the quad fell through the floor";
    EXPECT_LT(glm::length(at), 1000.0f);
  }
}

}  // namespace
