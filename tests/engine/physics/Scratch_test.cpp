// scratch
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/engine/physics/PhysicsTest.h"
#include "tests/engine/physics/TestRig.h"
using namespace physics_test;
// Prints stopping distances over a range of brake settings and checks nothing, so a bad value does
// not fail it. Each setting gets its own engine and rig, braked from 12 m/s.
TEST(Scratch, Brake) {
  for (float b : {1.0f, 0.5f, 0.4f, 0.3f, 0.25f}) {
    engine::Engine e;
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::Collider>(engine::BoxShape{{50.0f, 1.0f, 400.0f}});
    Rig rig = BuildRig(e, {0.0f, 0.6f, -150.0f});
    rig.driver->throttle = 0.5f;
    while (rig.ForwardSpeed() < 12.0f) e.Tick(0.02);
    rig.driver->throttle = 0.0f;
    rig.driver->brake = b;
    float z0 = rig.chassis->GetTransform().Position().z;
    float rf = 0, rr = 0;
    // Step 20 is the 21st tick, 0.42 s after the brake goes on.
    for (int i = 0; i < 300; ++i) { e.Tick(0.02); if (i == 20) { rf = rig.wheels[0]->Rpm(); rr = rig.wheels[2]->Rpm(); } }
    printf("b %.2f dist %.2f rpm@0.4s %.1f %.1f v %.4f\n", b, rig.chassis->GetTransform().Position().z - z0, rf, rr, rig.Speed());
  }
}
