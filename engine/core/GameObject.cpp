// GameObject hierarchy and activation; lifecycle rules live in Engine.
#include "engine/core/GameObject.h"

#include <utility>

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

// Keeps an object's links to its parent, children and components, and tells the engine of each
// change of tag, parent, components or effective active state. A destroyed object is freed only
// later, so walks down the tree skip what is no longer live.
GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // The engine needs the old tag to find the list this object leaves, and reads the new one from
  // the object.
  const std::string old = std::exchange(tag_, std::move(tag));
  engine_.Retagged(*this, old);
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsLive()) return;
  // Under an inactive parent only the own flag changes: the effective state stays off, so the
  // engine is not told.
  bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  activeSelf_ = active;
  if (parentActive) engine_.HierarchyActiveChanged(*this, active);
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  for (GameObject* c : children_)
    if (c->IsLive()) out.push_back(c);
  return out;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->IsLive() && c->name_ == name) return c;
  return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
  assert(parent != this);
  if (parent_ == parent) return;
  // Read before the links change: moving from an active parent to a switched-off one gives true,
  // then false, and the engine hears false.
  bool wasActive = ActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  engine_.Reparented(*this, parent_, parent);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) engine_.HierarchyActiveChanged(*this, nowActive);
  NotifyTransformChanged();
}

void GameObject::NotifyTransformChanged() {
  // Switched-off objects are told too; a child that is not live cuts off its whole subtree.
  for (const auto& c : components_)
    if (c->IsLive()) c->OnTransformChanged();
  for (GameObject* child : children_)
    if (child->IsLive()) child->NotifyTransformChanged();
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

GameObject& GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set first because during play the engine runs the creation step at once. The
  // reference outlives the move, as the vector holds pointers.
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_.ComponentAttached(ref);
}

}  // namespace engine
