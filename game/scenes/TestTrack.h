// "TestTrack": a proving ground for the five quads: a long flat straight and, off to the side, slope, ice, ramp, walls and a shed.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace game {

/// Stands in for the engine's clicks on world objects, which its frame does not raise yet: a
/// primary mouse button pressed and released without dragging is a click, handed to every
/// active `JSVehicleDoor`, and each door's own camera ray decides whether it was the one clicked.
class WorldClicks : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "WorldClicks";
  static void Describe(engine::TypeBuilder<WorldClicks>& b);

  /// screen pixels the pointer may move between press and release; beyond, it is a drag
  float dragLimit = 8.0f;

 protected:
  void OnFrame() override;

 private:
  /// screen pixels, origin bottom-left, where the primary button went down
  glm::vec2 pressedAt{0.0f};
};

/// The start stands at the origin facing +z on level ground (top at y = 0) with nothing on it
/// for x in [−50, 50] and z in [−50, 250]; the features lie beyond x = 60, among them a shed
/// whose front door opens on a click and whose back door swings on the key F (every other
/// letter of the driving keys is taken). A broken quads file
/// is logged as one error line and leaves the ground without quads or driving kit.
void BuildTestTrack(engine::Engine& engine);

}  // namespace game
