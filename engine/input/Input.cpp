// Per-frame input state.
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Collects input changes as they are reported and turns them into one steady state for the whole
// frame. The setters for keys and buttons only record the latest level and latch the down and up
// edges, and scroll accumulates. BeginFrame consumes those records, and the key, button and axis
// getters read its result, so a change shows there from the next BeginFrame. Pointer position,
// touches and the gamepad flag skip that stage and change at once.
constexpr float kAxisSensitivity = 3.0f;  // units per second towards a held key
constexpr float kAxisGravity = 3.0f;      // units per second back to rest
constexpr float kMouseSensitivity = 0.1f;

// At dt 0.02 a step is 0.06: from 0.8 towards -1 the value drops to 0 and returns -0.06, while
// from 0.97 towards 1 it lands exactly on 1 instead of overshooting.
float Ease(float value, float target, float dt) {
  if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;  // snap on reversal
  float rate = target == 0.0f ? kAxisGravity : kAxisSensitivity;
  float step = rate * dt;
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}
}  // namespace

// A tap that starts and ends between two frames gives pressed and released together with held
// false. Clearing the edges limits each to a single frame.
void Input::Step(Button& b) {
  b.pressed = b.wentDown;
  b.released = b.wentUp;
  b.held = b.raw;
  b.wentDown = b.wentUp = false;
}

void Input::SetKey(std::string_view name, bool down) {
  auto it = keys_.find(name);
  if (it == keys_.end()) it = keys_.emplace(std::string(name), Button{}).first;
  Button& b = it->second;
  // Comparing with the last report makes repeated downs, such as key auto-repeat, count as one
  // press.
  if (down && !b.raw) b.wentDown = true;
  if (!down && b.raw) b.wentUp = true;
  b.raw = down;
}

void Input::SetPadKey(std::string_view name, bool down) {
  if (down) gamepadInUse_ = true;
  SetKey(name, down);
}

void Input::SetTouches(std::vector<Touch> touches) {
  for (const Touch& t : touches)
    if (t.phase == TouchPhase::Began) gamepadInUse_ = false;
  touches_ = std::move(touches);
}

void Input::SetMousePosition(glm::vec2 pixels) {
  // Only a changed position counts, so reporting a resting mouse every frame leaves the gamepad in
  // use.
  if (pixels != mousePosition_) gamepadInUse_ = false;
  mousePosition_ = pixels;
}

void Input::SetMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  if (down) gamepadInUse_ = false;
  Button& b = mouse_[button];
  if (down && !b.raw) b.wentDown = true;
  if (!down && b.raw) b.wentUp = true;
  b.raw = down;
}

void Input::BeginFrame(double dt) {
  for (auto& [name, b] : keys_) Step(b);
  for (auto& b : mouse_) Step(b);
  mouseDelta_ = mousePosition_ - lastMousePosition_;
  lastMousePosition_ = mousePosition_;
  scroll_ = pendingScroll_;
  pendingScroll_ = 0.0f;
  float fdt = static_cast<float>(dt);
  // Needs the keys stepped first, since GetAxisRaw reads their held state.
  vertical_ = Ease(vertical_, GetAxisRaw("Vertical"), fdt);
  horizontal_ = Ease(horizontal_, GetAxisRaw("Horizontal"), fdt);
}

bool Input::GetKey(std::string_view name) const {
  auto it = keys_.find(name);
  return it != keys_.end() && it->second.held;
}
bool Input::GetKeyDown(std::string_view name) const {
  auto it = keys_.find(name);
  return it != keys_.end() && it->second.pressed;
}
bool Input::GetKeyUp(std::string_view name) const {
  auto it = keys_.find(name);
  return it != keys_.end() && it->second.released;
}

bool Input::GetMouseButton(int button) const { return button >= 0 && button <= 2 && mouse_[button].held; }
bool Input::GetMouseButtonDown(int button) const { return button >= 0 && button <= 2 && mouse_[button].pressed; }
bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button <= 2 && mouse_[button].released; }

float Input::KeyAxis(std::string_view positive, std::string_view altPositive, std::string_view negative,
                     std::string_view altNegative) const {
  float v = 0.0f;
  // Two keys for one direction count once, and opposite directions cancel to 0.
  if (GetKey(positive) || GetKey(altPositive)) v += 1.0f;
  if (GetKey(negative) || GetKey(altNegative)) v -= 1.0f;
  return v;
}

float Input::GetAxisRaw(std::string_view name) const {
  if (name == "Vertical") return KeyAxis("W", "UpArrow", "S", "DownArrow");
  if (name == "Horizontal") return KeyAxis("D", "RightArrow", "A", "LeftArrow");
  return GetAxis(name);
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Vertical") return vertical_;
  if (name == "Horizontal") return horizontal_;
  if (name == "Mouse X") return mouseDelta_.x * kMouseSensitivity;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseSensitivity;
  if (name == "Mouse ScrollWheel") return scroll_;
  return 0.0f;
}

}  // namespace engine
