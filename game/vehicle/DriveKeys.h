// The driving keys: each of W, S, A and D together with the arrow key that drives the same way.
#pragma once

#include <string_view>

#include "engine/input/Input.h"

namespace game {

/// A letter key and its arrow key, which a keyboard player (and the on-screen buttons' arrows)
/// may use in its place.
struct DriveKey {
  std::string_view letter;
  std::string_view arrow;
};

namespace DriveKeys {
inline constexpr DriveKey forward{"W", "UpArrow"};
inline constexpr DriveKey backward{"S", "DownArrow"};
inline constexpr DriveKey left{"A", "LeftArrow"};
inline constexpr DriveKey right{"D", "RightArrow"};
}  // namespace DriveKeys

/// Either key is down in this frame.
bool Held(const engine::Input& input, DriveKey key);
/// One of the keys came up in this frame and neither is down.
bool LetGo(const engine::Input& input, DriveKey key);

}  // namespace game
