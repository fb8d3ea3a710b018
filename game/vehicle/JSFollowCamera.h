// Chases the quad the profile names: a damped spring on the ground plane, a fixed height, eyes on it, and a clear view.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Moves the object it sits on, whether or not that object's camera renders. Switched off at
/// the end of a level, it leaves the camera where it is.
class JSFollowCamera : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSFollowCamera";
  static void Describe(engine::TypeBuilder<JSFollowCamera>& b);

  /// the vehicle followed; replaced before the first frame by the entry of Truck the profile names
  engine::Ref<engine::GameObject> target;
  /// metres, the wanted camera position in the target's local frame (turns and scales with it);
  /// its y is also the height above the target
  glm::vec3 offset{0.0f};
  /// 1/s², stiffness of the horizontal pull towards the wanted point
  float horizontalSpringConstant = 0.5f;
  /// 1/s, damping of the horizontal pull; below 2·√k the camera overshoots and swings back
  float horizontalDampingConstant = 0.3f;
  /// the drivable vehicles, one per garage index 0..4; a "player" outside 0..4 follows entry 0
  std::vector<engine::Ref<engine::GameObject>> Truck;
  /// metres kept clear round the camera: a ball this big swept from the pivot to the spring's
  /// place stops the camera short of the ground or a prop in the way; 0 leaves it where the
  /// spring and the height put it
  float clearance = 0.0f;
  /// seconds, time constant of the camera's return to the spring's place once the way is clear
  float clearanceEaseTime = 0.3f;
  /// metres above the target, along world up, where the swept ball starts: above the quad's rider
  float pivotHeight = 1.5f;

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  /// Where the camera stands for the spring's PLACE: drawn in towards the pivot as far as the
  /// swept ball needs, easing back out over DT seconds once it needs less.
  glm::vec3 ClearOf(glm::vec3 place, float dt);

  /// metres per second, world; y stays 0 since the height does not spring
  glm::vec3 velocity{0.0f};
  /// metres, world: where the camera was put less where the spring had it, so the spring runs
  /// on from its own place and never from a place the clearance pulled it to
  glm::vec3 drawnIn{0.0f};
  /// metres the camera stands closer to the pivot than the spring's place; eases back to 0
  float pull = 0.0f;
};

/// The chase the game's scenes use: 6.5 m behind and 2.5 m above the quad on a stiff spring,
/// a little over-damped, so it trails at most 3 m further at top speed and never swings past
/// the quad when it stops; half a metre clear of the ground and props, so the near plane (0.3 m
/// off, its corners 0.46 m at a 60° view) never cuts into them. Called while the scene is built.
void UseChaseSettings(JSFollowCamera& camera);

}  // namespace game
