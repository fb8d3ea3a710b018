// Pointer presses and releases to UI elements, buttons and world objects.
#include "engine/ui/PointerDispatcher.h"

#include <cassert>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

/// metres; the physics world takes no unlimited cast, and this is far beyond any map
constexpr float kWorldReach = 100000.0f;

}  // namespace

PointerDispatcher::PointerDispatcher(Engine& engine) : engine_(engine) {}

PointerDispatcher* PointerDispatcher::Of(const Engine& engine) { return engine.GetService<PointerDispatcher>(); }

glm::vec2 PointerDispatcher::ScreenSize() const { return PointerScreenSize(engine_); }

// The mouse is handled before the touches, and both feed the same Press, Move, Release and Cancel
// paths under a pointer id.
void PointerDispatcher::Step() {
  const Input& input = engine_.GetInput();
  const glm::vec2 mouse = input.MousePosition();
  if (input.GetMouseButtonDown(0)) {
    Press(kMouse, mouse);
  } else if (input.GetMouseButton(0) && mouse != lastMouse_) {
    Move(kMouse, mouse);
  }
  // Not an else branch: a button pressed and released within one step still gets its press first
  // and then its release.
  if (input.GetMouseButtonUp(0)) Release(kMouse, mouse);
  lastMouse_ = mouse;

  for (const Touch& touch : input.Touches()) {
    switch (touch.phase) {
      case TouchPhase::Began: Press(touch.fingerId, touch.position); break;
      case TouchPhase::Moved: Move(touch.fingerId, touch.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: Release(touch.fingerId, touch.position); break;
      case TouchPhase::Canceled: Cancel(touch.fingerId); break;
    }
  }
}

// UI hides the world: a ray is cast from the top camera only when no UI element is hit. UI comes
// back true only for a UI hit.
GameObject* PointerDispatcher::Find(glm::vec2 pixel, bool& ui) const {
  const glm::vec2 screen = ScreenSize();
  ui = true;
  if (GameObject* target = HitTest(engine_, screen, pixel).target) return target;
  ui = false;
  const Camera* camera = TopCamera(engine_);
  if (!camera) return nullptr;
  const CameraRay ray = camera->ScreenPointToRay(pixel, screen);
  const auto hit = PhysicsWorld::Of(engine_).Raycast(ray.origin, ray.direction, kWorldReach);
  return hit ? &hit->collider->Owner() : nullptr;
}

void PointerDispatcher::Press(int pointer, glm::vec2 pixel) {
  // A second press with no release between ends the first one, so its object gets Up without a
  // click.
  if (IsDown(pointer)) Cancel(pointer);
  // The layer is asked before the pause check, so it can take presses while the game is paused.
  // The stored position also routes the release back to it.
  if (layer_ && layer_->Press(pointer, pixel)) {
    layerPressed_[pointer] = pixel;
    return;
  }
  if (engine_.GamePaused()) return;
  bool ui = false;
  GameObject* object = Find(pixel, ui);
  if (!object) return;
  Pressed press{object, ui, pixel, false, nullptr, 0.0f};
  // Only a UI press looks for a scroll view: the nearest live one with a scrollbar, from the
  // object upwards.
  for (GameObject* o = ui ? object : nullptr; o && !press.scroll.Get(); o = o->Parent())
    if (ScrollView* view = o->GetComponent<ScrollView>(); view && view->IsLive() && view->scrollbar.Get()) {
      press.scroll = view;
      press.scrollStart = view->scrollbar->Value();
    }
  pressed_[pointer] = press;
  Deliver(*object, Event::Down);
}

void PointerDispatcher::Move(int pointer, glm::vec2 pixel) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return;
  // The limit grows with screen height: at 1440 pixels it is twice kDragTravel. Once passed, the
  // press stays a drag even if the pointer returns.
  const float travel = kDragTravel * ScreenSize().y / kReferenceCanvas.y;
  if (glm::distance(it->second.at, pixel) > travel) it->second.dragged = true;
  if (it->second.dragged) Scroll(it->second, pixel);
}

// The value is worked out from the press, not the last move, so steps do not add up errors. With
// 400 pixels of overflow, a start of 0.5 and a drag 100 pixels up, it asks for 0.75.
void PointerDispatcher::Scroll(const Pressed& press, glm::vec2 pixel) const {
  ScrollView* view = press.scroll.Get();
  Scrollbar* bar = view ? view->scrollbar.Get() : nullptr;
  if (!bar || !view->IsLive() || !IsShown(view->Owner())) return;
  const glm::vec2 screen = ScreenSize();
  const float overflow = view->Overflow(ScreenRectOf(view->Owner(), screen), UiScaleOf(view->Owner(), screen));
  // Dragging up lifts the content, showing what lies below: the value grows.
  if (overflow > 0.0f) bar->SetValue(press.scrollStart + (pixel.y - press.at.y) / overflow);
}

void PointerDispatcher::Release(int pointer, glm::vec2 pixel) {
  if (auto it = layerPressed_.find(pointer); it != layerPressed_.end()) {
    const bool clicked = glm::distance(it->second, pixel) <= kDragTravel * ScreenSize().y / kReferenceCanvas.y;
    layerPressed_.erase(it);
    // The pointer's release ends here even if the layer is gone, so it never reaches the game
    // objects.
    if (layer_) layer_->Release(pointer, pixel, clicked);
    return;
  }
  // The last position counts as a move first, so a quick swipe with no move step before it is
  // still a drag and not a click.
  Move(pointer, pixel);
  Let(pointer, engine_.GamePaused() ? nullptr : &pixel);
}

void PointerDispatcher::Cancel(int pointer) {
  layerPressed_.erase(pointer);
  Let(pointer, nullptr);
}

// Null CLICKAT means Up without a click, as for a cancel or a paused game.
void PointerDispatcher::Let(int pointer, const glm::vec2* clickAt) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return;
  // Copied and erased before any handler runs, since a handler that starts or ends a press could
  // invalidate the iterator.
  const Pressed press = it->second;
  pressed_.erase(it);
  GameObject* object = press.object.GetLive();
  if (!object) return;
  Deliver(*object, Event::Up);
  if (!clickAt || press.dragged || !object->IsLive()) return;

  bool ui = false;
  // A click needs the same object under the release, hit the same way. A world object that a panel
  // has covered since the press gets Up only.
  if (Find(*clickAt, ui) != object || ui != press.ui) return;
  Deliver(*object, Event::Click);
  if (!ui || !object->IsLive()) return;
  // The release's own hit decides the button, so one greyed out meanwhile swallows the click.
  Button* button = HitTest(engine_, ScreenSize(), *clickAt).button;
  if (!button) return;
  const bool ran = button->Click();
  // A copy: a listener may add listeners, which hear the next click.
  const std::vector<ClickListener> listeners = clickListeners_;
  // Listeners hear of the click even when no binding ran; the flag tells them which.
  for (const ClickListener& listener : listeners) listener(*button, ran);
}

void PointerDispatcher::Deliver(GameObject& object, Event event) {
  // Index loop: a handler may add components or switch the object off.
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    // Checked again before each component, so a handler that destroys or hides the object stops
    // delivery to the rest.
    if (!object.IsLive() || !object.ActiveInHierarchy()) return;
    auto* b = dynamic_cast<Behaviour*>(object.Components()[i].get());
    if (!b || !b->IsLive() || !b->created_ || !b->IsActiveAndEnabled()) continue;
    switch (event) {
      case Event::Down: b->OnPointerDown(); break;
      case Event::Up: b->OnPointerUp(); break;
      case Event::Click: b->OnPointerClick(); break;
    }
  }
}

PointerDispatcher& InstallPointerDispatcher(Engine& engine) {
  assert(!PointerDispatcher::Of(engine) && "an engine has one pointer dispatcher: install it once");
  PointerDispatcher& dispatcher = engine.AddService(std::make_unique<PointerDispatcher>(engine));
  // The hook keeps a reference, so the dispatcher has to live as long as the engine may run it.
  engine.AddPlatformHook([&dispatcher] { dispatcher.Step(); });
  return dispatcher;
}

glm::vec2 PointerScreenSize(const Engine& engine) {
  const Screen* screen = engine.GetService<Screen>();
  // With no screen service, pixels equal reference pixels: 1280 by 720, and the drag limit is
  // exactly kDragTravel.
  if (!screen) return kReferenceCanvas;
  return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
}

}  // namespace engine
