// The one way pointers reach the game: presses, moves and releases of the mouse and the fingers,
// delivered to the shown UI under them or, where there is none, to the world object under them.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace engine {

class Button;
class Engine;
class GameObject;
class ScrollView;

/// What lies over the game's UI and takes the pointer first (the window's test ads and the
/// simulated store dialogs). Told in the platform step, or between frames for a script's tap.
class PointerLayer {
 public:
  virtual ~PointerLayer() = default;
  /// A press at PIXEL (screen pixels, origin bottom-left): true takes it, and that pointer's
  /// release, from the game; false lets the game have it.
  virtual bool Press(int pointer, glm::vec2 pixel) = 0;
  /// The release of a press the layer took, at PIXEL; CLICKED: the pointer did not travel away.
  virtual void Release(int pointer, glm::vec2 pixel, bool clicked) = 0;
};

/// Each pointer (the mouse's primary button, each finger) is followed from its press to its
/// release or cancel:
/// - press: the topmost shown UI target under it (HitTest) is the pointer's object; where no UI
///   is hit, the object whose collider the top camera's ray meets first (no triggers). Its
///   behaviours get OnPointerDown.
/// - release: that object's behaviours get OnPointerUp, wherever the pointer is now. If the
///   pointer never travelled more than kDragTravel from its press and comes up over the same
///   object, it is a click: the object's behaviours get OnPointerClick and, for UI, the Button
///   at or above it that accepts input clicks (Button::Click runs its operations).
/// - cancel: OnPointerUp and no click.
/// - a drag from a press on a ScrollView's content (or its viewport): once it travels beyond
///   kDragTravel the content follows the pointer up and down, through the view's scrollbar.
/// Behaviours are told in the order they were added to the object, while enabled and active.
/// While the game is paused (a full-screen ad takes the input) no press lands and a pointer that
/// comes up is cancelled. A PointerLayer, when set, sees every press before all of this.
class PointerDispatcher {
 public:
  /// the mouse's primary button; fingers use their own fingerId (>= 0)
  static constexpr int kMouse = -1;
  /// reference pixels (scaled to the screen's height) a pointer may travel and still click
  static constexpr float kDragTravel = 10.0f;

  explicit PointerDispatcher(Engine& engine);

  /// The platform step (frame step 1, after input): turns this frame's primary mouse button
  /// and touches, as Input holds them, into presses, moves and releases. A press and a release
  /// that both fell between two frames are a press and then a release here.
  void Step();

  /// POINTER's events at PIXEL (screen pixels, origin bottom-left). Valid in the platform step
  /// or between frames (inside Engine::RunBetweenFrames, which frees what they destroy). A
  /// press of a pointer already down releases it first; events of a pointer not down are ignored.
  void Press(int pointer, glm::vec2 pixel);
  void Move(int pointer, glm::vec2 pixel);
  void Release(int pointer, glm::vec2 pixel);
  void Cancel(int pointer);
  bool IsDown(int pointer) const { return pressed_.count(pointer) != 0 || layerPressed_.count(pointer) != 0; }

  /// LAYER (null: none) sees presses first from now on; it outlives its setting. One at a time.
  void SetLayer(PointerLayer* layer) { layer_ = layer; }

  /// Told of each Button a click reaches, after its operations ran (RAN: at least one did), for
  /// click sounds, tutorials and tests. Listeners are added for the engine's life.
  using ClickListener = std::function<void(Button& button, bool ran)>;
  void AddClickListener(ClickListener listener) { clickListeners_.push_back(std::move(listener)); }

  /// The service the engine carries, or null before InstallPointerDispatcher.
  static PointerDispatcher* Of(const Engine& engine);

 private:
  struct Pressed {
    Ref<GameObject> object;
    bool ui = false;           // found by the UI hit test, not by the camera ray
    glm::vec2 at{0.0f};        // screen pixels of the press
    bool dragged = false;      // travelled beyond kDragTravel since the press
    Ref<ScrollView> scroll;    // the nearest scroll view at or above a UI object, which a drag moves
    float scrollStart = 0.0f;  // its scrollbar's value at the press, 0..1
  };
  enum class Event { Down, Up, Click };
  static void Deliver(GameObject& object, Event event);
  /// The pointer's object at PIXEL and whether it is UI; null where nothing is hit.
  GameObject* Find(glm::vec2 pixel, bool& ui) const;
  void Let(int pointer, const glm::vec2* clickAt);
  void Scroll(const Pressed& press, glm::vec2 pixel) const;
  glm::vec2 ScreenSize() const;

  Engine& engine_;
  std::map<int, Pressed> pressed_;
  /// pointers the layer took, with the screen pixels of their press
  std::map<int, glm::vec2> layerPressed_;
  PointerLayer* layer_ = nullptr;
  glm::vec2 lastMouse_{0.0f};
  std::vector<ClickListener> clickListeners_;
};

/// Adds the dispatcher to ENGINE's services and its Step to the platform hooks. Installing
/// twice is a programmer error. The render state installs it (InstallRenderState), so every
/// host that has a screen has it.
PointerDispatcher& InstallPointerDispatcher(Engine& engine);

/// Pixels of the screen the pointer lies on: the Screen service's size, or the reference canvas
/// when the engine has none.
glm::vec2 PointerScreenSize(const Engine& engine);

}  // namespace engine
