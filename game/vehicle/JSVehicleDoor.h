// A door that opens and shuts by its own animation when the player clicks it.
#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Animator.h"

namespace game {

class JSVehicleDoor : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSVehicleDoor";
  /// IsClickOnDoor is not described: operations return nothing.
  static void Describe(engine::TypeBuilder<JSVehicleDoor>& b);

  /// drives the door animation by its flag "IsOpen"; left unset, the door object's own is taken
  engine::Ref<engine::Animator> doorAnimator;
  /// restarted when the door opens; must be set by the scene
  engine::Ref<engine::AudioSource> openSound;
  /// restarted when the door closes; must be set by the scene
  engine::Ref<engine::AudioSource> closeSound;

  /// The ray from the top camera through the mouse position meets a collider of this door
  /// object first. False when no camera renders. Needs the Screen service.
  bool IsClickOnDoor() const;

  /// The pointer-click step, raised by the pointer dispatcher in the platform step when a click
  /// lands on this object's collider. Public so that a script or a test may click the door.
  void OnPointerClick() override;

 protected:
  void OnCreated() override;

 private:
  bool isOpen = false;
};

}  // namespace game
