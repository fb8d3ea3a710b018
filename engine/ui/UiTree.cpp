// Walks of the UI tree for visibility, layout and pointer hits.
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// OBJECT inside its parent's rect PARENT; a scroll view's children move with its offset.
PixelRect PlaceIn(const GameObject& object, const PixelRect& parent, float scale) {
  const UiRect* rect = object.GetComponent<UiRect>();
  PixelRect placed = rect ? rect->Place(parent, scale) : parent;
  if (const GameObject* above = object.Parent())
    if (const ScrollView* view = above->GetComponent<ScrollView>(); view && view->IsLive()) {
      const float offset = view->Offset(parent, scale);
      placed.min.y += offset;
      placed.max.y += offset;
    }
  return placed;
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  PixelRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  r.max = glm::max(r.max, r.min);  // disjoint: an empty rect at the corner
  return r;
}

bool IsViewport(const GameObject& object) {
  const ScrollView* view = object.GetComponent<ScrollView>();
  return view && view->IsLive();
}

bool HasDisabledCanvas(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && !canvas->Enabled();
}

bool IsPointerTarget(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (!component->IsLive()) continue;
    if (dynamic_cast<const Selectable*>(component.get())) return true;
    if (auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget) return true;
  }
  return false;
}

// Shown canvases that start a tree (no canvas above them), in hierarchy order.
void CollectTreeCanvases(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.ActiveSelf()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    if (canvas->Enabled()) out.push_back(&object);
    return;
  }
  for (GameObject* child : object.Children()) CollectTreeCanvases(*child, out);
}

// Visits OBJECT's shown children in drawing order, keeping the last target under POINT;
// nothing outside CLIP (the viewports above, in pixels) is hit.
void FindTopmost(const GameObject& object, const PixelRect& rect, const PixelRect& clip, float scale, glm::vec2 point,
                 GameObject*& hit) {
  for (GameObject* child : object.Children()) {
    if (!child->ActiveSelf() || HasDisabledCanvas(*child)) continue;
    const PixelRect childRect = PlaceIn(*child, rect, scale);
    if (IsPointerTarget(*child) && childRect.Contains(point) && clip.Contains(point)) hit = child;
    FindTopmost(*child, childRect, IsViewport(*child) ? Intersect(clip, childRect) : clip, scale, point, hit);
  }
}

}  // namespace

bool IsShown(const GameObject& object) {
  if (!object.IsLive() || !object.ActiveInHierarchy()) return false;
  for (const GameObject* o = &object; o; o = o->Parent())
    if (HasDisabledCanvas(*o)) return false;
  return true;
}

namespace {

// OBJECT's rect and the part of it no viewport above it cuts off.
struct Placement {
  PixelRect rect;
  PixelRect visible;
  float scale = 1.0f;
};

Placement PlaceOnScreen(const GameObject& object, glm::vec2 screenSize) {
  std::vector<const GameObject*> chain;  // OBJECT first, its root last
  for (const GameObject* o = &object; o; o = o->Parent()) chain.push_back(o);

  std::size_t start = chain.size();  // objects below this index place themselves
  float scale = 1.0f;
  for (std::size_t i = chain.size(); i-- > 0;) {
    if (const Canvas* canvas = chain[i]->GetComponent<Canvas>()) {
      start = i;
      scale = canvas->ScaleFactor(screenSize);
      break;
    }
  }
  PixelRect rect{glm::vec2(0.0f), screenSize};
  PixelRect clip = rect;
  for (std::size_t i = start; i-- > 0;) {
    rect = PlaceIn(*chain[i], rect, scale);
    if (i > 0 && IsViewport(*chain[i])) clip = Intersect(clip, rect);
  }
  return {rect, Intersect(clip, rect), scale};
}

}  // namespace

PixelRect ScreenRectOf(const GameObject& object, glm::vec2 screenSize) {
  return PlaceOnScreen(object, screenSize).rect;
}

PixelRect VisibleRectOf(const GameObject& object, glm::vec2 screenSize) {
  return PlaceOnScreen(object, screenSize).visible;
}

float UiScaleOf(const GameObject& object, glm::vec2 screenSize) { return PlaceOnScreen(object, screenSize).scale; }

PointerHit HitTest(const Engine& engine, glm::vec2 screenSize, glm::vec2 point) {
  std::vector<GameObject*> trees;
  for (GameObject* root : engine.RootObjects()) CollectTreeCanvases(*root, trees);
  std::stable_sort(trees.begin(), trees.end(), [](const GameObject* a, const GameObject* b) {
    return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
  });

  PointerHit hit;
  const PixelRect screen{glm::vec2(0.0f), screenSize};
  for (GameObject* tree : trees) {
    // The canvas object covers the whole screen, whatever its own UiRect says.
    if (IsPointerTarget(*tree) && screen.Contains(point)) hit.target = tree;
    FindTopmost(*tree, screen, screen, tree->GetComponent<Canvas>()->ScaleFactor(screenSize), point, hit.target);
  }
  for (GameObject* o = hit.target; o; o = o->Parent()) {
    if (Button* button = o->GetComponent<Button>()) {
      if (button->AcceptsInput()) hit.button = button;
      break;
    }
  }
  return hit;
}

}  // namespace engine
