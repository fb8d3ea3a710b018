// A door that a key swings open or shut by turning it about its own vertical axis.
#pragma once

#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

class JSDoorMechanic : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSDoorMechanic";
  /// The rotations are not described (no field kind holds a rotation), nor are RotateDoor and
  /// PlaySound (operations take no argument or one int).
  static void Describe(engine::TypeBuilder<JSDoorMechanic>& b);

  /// degrees about the door's own vertical axis, positive turning its forward towards its right
  float angle = 90.0f;
  /// per second of scaled time: a swing lasts 1 / speed seconds
  float speed = 90.0f;
  /// engine key name. Space also brakes the quad, so scenes set another key.
  std::string toggleKey = "Space";
  /// played once when the door starts to open; may be unset
  engine::Ref<engine::AudioSource> openSound;
  /// played once when the door starts to close; may be unset
  engine::Ref<engine::AudioSource> closeSound;

  /// Starts the swing from STARTROTATION to TARGETROTATION (local) as a routine of this door;
  /// its first step turns the door at once.
  void RotateDoor(glm::quat startRotation, glm::quat targetRotation);
  /// Plays SOUND's own clip once over whatever it plays; nothing when SOUND is unset.
  void PlaySound(const engine::Ref<engine::AudioSource>& sound);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine Swing(glm::quat startRotation, glm::quat targetRotation);

  bool isOpen = false;
  /// local rotation of the shut door, taken before the first frame
  glm::quat closedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// local rotation the open rotation is built from, taken before the first frame
  glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
