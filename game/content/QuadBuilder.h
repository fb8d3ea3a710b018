// Makes one drivable quad object from its catalogue entry: body, wheels, meshes, dust, sounds, lights, siren,
// controller and cargo.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animator.h"
#include "game/content/QuadCatalogue.h"
#include "game/vehicle/JSPoliceSiren.h"
#include "game/vehicle/JSVehicleDoor.h"
#include "game/vehicle/JSVehicleLightControl.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {

/// The open and shut animation of a hinged door: while the door's animator is enabled, turns
/// this object about its local `axis` towards `openAngle` when the flag "IsOpen" is set and back
/// to its rotation at creation when it is not. A disabled animator holds the door where it is.
class HingeAnimation : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "HingeAnimation";
  static void Describe(engine::TypeBuilder<HingeAnimation>& b);

  /// Scene: required; the animator whose flag "IsOpen" picks the end of the swing
  engine::Ref<engine::Animator> animator;
  /// unit vector in the object's parent space; the hinge line through the object's origin
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  /// degrees about `axis` of the open door, sign by the right-hand rule
  float openAngle = 90.0f;
  /// degrees per second of scaled time
  float swingSpeed = 180.0f;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  glm::quat shutRotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// degrees from shut, between 0 and `openAngle`
  float currentAngle = 0.0f;
};

/// A silent-until-played source on a new child NAME of PARENT, its clip CLIP (declared lasting
/// SECONDS when new) from the AudioClips service when installed, else none.
engine::AudioSource& BuildSound(engine::Engine& engine, engine::GameObject& parent, const char* name, const char* clip,
                                double seconds);

/// Puts a clickable hinged door on the object HINGE: a panel of SIZE metres whose near edge lies
/// on the hinge line, reaching out along the hinge's +z; a `JSVehicleDoor` with its animator,
/// its sounds (clips OPENCLIP and CLOSECLIP) and a `HingeAnimation` turning it by OPENANGLE
/// degrees about AXIS. The panel's collider sits on HINGE itself, so a click ray finds the door.
JSVehicleDoor& BuildHingedDoor(engine::Engine& engine, engine::GameObject& hinge, glm::vec3 size, glm::vec3 axis,
                               float openAngle, const char* openClip, const char* closeClip);

/// What the scene and tests reach on a built quad; every pointer is set.
struct BuiltQuad {
  engine::GameObject* root = nullptr;
  JsVehicleController* vehicle = nullptr;
  /// the box on the rack: a body of its own, so it can be thrown off
  engine::GameObject* cargo = nullptr;
  /// the trigger volume over the railed rack, riding with the body
  engine::Collider* cargoVolume = nullptr;
  /// on the root; every light group starts dark
  JSVehicleLightControl* lights = nullptr;
  /// on the root; its red and blue lights start dark
  JSPoliceSiren* siren = nullptr;
  /// the cargo box's lid, hinged at the box's back top edge
  JSVehicleDoor* lid = nullptr;
};

/// Where a quad of TUNING carries its parts, metres on its root (on the ground between the
/// wheels, facing +z), standing at rest on flat ground.
struct QuadLayout {
  float size = 1.0f;  ///< QuadBodyScale of the track: the body, rider and rack are drawn this much larger
  /// the wheels' centres: front left, front right, rear left, rear right
  std::array<glm::vec3, 4> wheelCentres{};
  glm::vec3 barsPivot{0.0f};  ///< the steering head
  glm::vec3 leftElbow{0.0f};
  glm::vec3 rightElbow{0.0f};
  glm::vec3 cargoCentre{0.0f};  ///< the crate's centre, on the rack
};
QuadLayout LayoutOf(const QuadTuning& tuning);

/// Builds QUAD of the catalogue as the object NAME under PARENT (a root when null), its chassis
/// centre at the parent's origin, facing +z, driving by its tuning and in its paint. Call during
/// a scene build or between frames. Clips come from the AudioClips service when installed;
/// without it the sources stay silent.
BuiltQuad BuildQuad(engine::Engine& engine, const QuadEntry& quad, std::string name,
                    engine::GameObject* parent = nullptr);

}  // namespace game
