// Keys, named axes, mouse and touches as the game reads them; the host feeds them each frame.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin at the bottom-left corner
  glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

/// Key names as the engine spells them: "W", "A", "Space", "Escape", "PageUp", "Alpha1",
/// "UpArrow", "LeftShift" ... The host reports changes as they happen; BeginFrame turns them
/// into this frame's held, pressed and released states, so a press and release between two
/// frames still counts as a press.
class Input {
 public:
  // --- read by the game, valid for the whole frame ---
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  /// "Vertical" (W/S, arrows), "Horizontal" (D/A, arrows): -1..1, eased towards the keys at
  /// 3 units per second and snapping to 0 on reversal, as players expect of a keyboard axis.
  /// "Mouse X", "Mouse Y": mouse movement this frame × 0.1. "Mouse ScrollWheel": wheel notches.
  float GetAxis(std::string_view name) const;
  /// The same axis without easing: -1, 0 or 1 for key axes.
  float GetAxisRaw(std::string_view name) const;
  glm::vec2 MousePosition() const { return mousePosition_; }
  /// Button 0 primary, 1 secondary, 2 middle.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  /// The player's last input came from a gamepad: true from a pad's press until the mouse or a
  /// finger is used again; keys change nothing.
  bool GamepadInUse() const { return gamepadInUse_; }

  // --- fed by the host (or a scenario script) between frames ---
  void SetKey(std::string_view name, bool down);
  /// A gamepad's key (the host maps its sticks, triggers and buttons to the keyboard's): as
  /// SetKey, and a press puts the gamepad in use.
  void SetPadKey(std::string_view name, bool down);
  /// A move or a press of the mouse, and a touch, put the pointer back in use (GamepadInUse).
  void SetMousePosition(glm::vec2 pixels);
  void SetMouseButton(int button, bool down);
  /// The button as last reported, which the game sees from the next frame on.
  bool MouseButtonReported(int button) const { return button >= 0 && button <= 2 && mouse_[button].raw; }
  void AddScroll(float notches) { pendingScroll_ += notches; }
  /// A finger that began puts the pointer back in use.
  void SetTouches(std::vector<Touch> touches);
  /// Turns the reported changes into this frame's state; DT is the unscaled frame time.
  void BeginFrame(double dt);

 private:
  struct Button {
    bool raw = false;       // as last reported
    bool wentDown = false;  // reported down since the last frame
    bool wentUp = false;
    bool held = false;
    bool pressed = false;
    bool released = false;
  };
  static void Step(Button& b);
  float KeyAxis(std::string_view positive, std::string_view altPositive, std::string_view negative,
                std::string_view altNegative) const;

  std::map<std::string, Button, std::less<>> keys_;
  Button mouse_[3];
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 lastMousePosition_{0.0f};
  glm::vec2 mouseDelta_{0.0f};
  float pendingScroll_ = 0.0f;
  float scroll_ = 0.0f;
  float vertical_ = 0.0f;
  float horizontal_ = 0.0f;
  std::vector<Touch> touches_;
  bool gamepadInUse_ = false;
};

}  // namespace engine
