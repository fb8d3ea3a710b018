// The wheel model: suspension and tyre impulses for the wheels of one body, per physics step.
#pragma once

#include <span>

namespace engine {

class BulletWorld;
class Rigidbody;
class WheelCollider;

class WheelSolver {
 public:
  /// Before the world step: casts each wheel's ray, pushes BODY with the springs, then solves
  /// the tyres' grip against the ground in a few sweeps over WHEELS (all on BODY), each sweep
  /// seeing what the wheels before it did, so four wheels never overshoot together.
  static void Step(BulletWorld& world, Rigidbody& body, std::span<WheelCollider* const> wheels, float dt);

 private:
  /// The parts of a step that read and write the wheels' own state (defined beside Step).
  struct Parts;
};

}  // namespace engine
