// A part attached to a GameObject: engine components (UI, physics, audio) and behaviours.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class TypeDescription;

class Component : public Object {
 public:
  GameObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  /// The behaviour description, or null for engine components that scripts do not describe.
  const TypeDescription* Type() const { return type_; }

 protected:
  /// Right after the component joins its object, before any lifecycle step.
  virtual void OnAttached() {}
  /// The owner's active-in-hierarchy state changed (bodies leave or join the physics world).
  virtual void OnHierarchyActiveChanged(bool /*active*/) {}
  /// The owner's world pose changed: it or a parent was moved, turned, scaled or reparented
  /// (bodies and colliders follow). Runs inside the setter, so it must only take note.
  virtual void OnTransformChanged() {}
  /// Just before the component is freed.
  virtual void OnDetached() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  const TypeDescription* type_ = nullptr;
};

}  // namespace engine
