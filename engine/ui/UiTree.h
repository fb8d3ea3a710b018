// Queries over the UI tree: whether an object is shown, where it lies on screen, what the pointer hits.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class Engine;
class GameObject;

/// Live, active in the hierarchy, and every Canvas on it or on an ancestor enabled.
/// An object under no canvas at all counts as shown when it is live and active.
bool IsShown(const GameObject& object);

/// OBJECT's rect in pixels (origin bottom-left) on a screen of SCREENSIZE pixels (both > 0).
/// The topmost canvas at or above it stands for the whole screen and scales the layout; the
/// objects below it each place their UiRect in their parent's rect. Without a canvas the
/// root stands inside the screen at one screen pixel per reference pixel.
/// Children of a ScrollView are placed moved by its scroll offset.
PixelRect ScreenRectOf(const GameObject& object, glm::vec2 screenSize);
/// The part of ScreenRectOf that the ScrollView viewports above OBJECT leave visible (and hittable);
/// empty (min == max on an axis) when it is scrolled out of sight.
PixelRect VisibleRectOf(const GameObject& object, glm::vec2 screenSize);
/// Screen pixels per reference pixel for OBJECT: its topmost canvas's scale, 1 under no canvas.
float UiScaleOf(const GameObject& object, glm::vec2 screenSize);

struct PointerHit {
  /// the topmost shown pointer target under the point (a Selectable, or a Graphic with
  /// raycastTarget), or null
  GameObject* target = nullptr;
  /// the Button that a click on `target` goes to: the nearest Button at or above it, when that
  /// accepts input; null otherwise (a greyed-out button swallows the click)
  Button* button = nullptr;
};

/// What the pointer at POINT (pixels, origin bottom-left) hits on a screen of SCREENSIZE pixels.
/// Canvases are stacked by sortOrder, ties in hierarchy order; inside a canvas later siblings
/// and children lie above earlier ones and their parents. Objects under no canvas are not hit,
/// nor the parts of a ScrollView's content outside its viewport.
/// Valid between frames and in the platform step, where the host delivers pointer events.
PointerHit HitTest(const Engine& engine, glm::vec2 screenSize, glm::vec2 point);

}  // namespace engine
