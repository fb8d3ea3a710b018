// The menu's 3D set at work: the camera's slow orbit round the parked quad, and in the garage the
// quad on show on its turning stand, which a drag turns.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/frontend/MenuScreen.h"

namespace game {

/// Sits on the stand. While the garage panel is shown it shows the garage's quad on show
/// (darker while it is not owned) turning on the stand, the camera framing it in the middle of
/// the screen; otherwise the quad the level spawns stands parked on the trail facing along it,
/// the stand's plinth hidden, and the camera circles it.
class MenuStage : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "MenuStage";
  static void Describe(engine::TypeBuilder<MenuStage>& b);

  /// Scene: required; the object of the menu's camera
  engine::Ref<engine::GameObject> camera;
  /// Scene: required; the garage panel, whose being shown switches the stage to the garage
  engine::Ref<engine::GameObject> garagePanel;
  /// Scene: required; the garage's controller, whose selectedIndex picks the quad on show
  engine::Ref<MenuScreen> garage;
  /// the turntable's disc, shown in the garage only
  engine::Ref<engine::GameObject> plinth;
  /// one quad model per garage index, children of the stand
  std::vector<engine::Ref<engine::GameObject>> models;

  /// degrees per second of scaled time the camera circles the parked quad
  float orbitSpeed = 5.0f;
  /// metres from the quad to the orbiting camera, across the ground and above it
  float orbitRadius = 6.5f;
  float orbitHeight = 2.2f;
  /// metres the orbiting camera looks to the side of the quad, which puts the quad off the
  /// screen's middle
  float sideShift = 3.2f;
  /// degrees per second of scaled time the stand turns by itself in the garage
  float standSpeed = 18.0f;
  /// degrees the stand turns per reference pixel a drag moves across the screen (1280 wide)
  float dragTurn = 0.5f;
  /// metres from the stand to the garage's camera, behind the look point and above the ground
  float garageDistance = 5.2f;
  float garageHeight = 1.7f;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Show(int index, bool darker);
  void PlaceCamera(bool inGarage);

  /// degrees about world y of the quad on the stand from its parked heading
  float turn = 0.0f;
  /// degrees about world y of the orbiting camera
  float orbit = 0.0f;
  /// garage index of the quad the level spawns, read when the menu opens and when the garage closes
  int parked = 0;
  /// garage index shown, and whether it is drawn darker; −1 before the first frame
  int shown = -1;
  bool shownDarker = false;
  bool wasInGarage = false;
  /// the pointer held last frame, and where, in screen pixels
  bool dragging = false;
  float dragX = 0.0f;
};

}  // namespace game
