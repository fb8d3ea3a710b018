// What the window and page hosts keep of the platform's input between frames: the fingers down
// and the gamepad-driven keys, handed to Input once a frame.
#pragma once

#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine {

/// The fingers on the screen, by the platform's id, with their travel since the last frame.
class FingerTracker {
 public:
  /// A finger's news: where it is now (pixels, origin bottom-left) and what it did.
  void Update(long long id, glm::vec2 at, TouchPhase phase);
  /// This frame's touches to INPUT.
  void Report(Input& input) const;
  /// Between frames: fingers lifted go, the others stand still until news moves them.
  void Age();

 private:
  std::map<long long, Touch> fingers_;
};

/// Keys a gamepad holds, told to Input only when they change, so a key is only released when
/// its last source lets go.
class PadKeys {
 public:
  void Set(Input& input, const std::string& key, bool down);

 private:
  std::map<std::string, bool> down_;
};

}  // namespace engine
