// A scene object: name, tag, active flag with parent chain, children, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Behaviour;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every parent up to the root.
  bool ActiveInHierarchy() const;
  /// Switching off ends the routines of its behaviours but not their delayed calls.
  void SetActive(bool active);

  GameObject* Parent() const { return parent_; }
  /// Live children in the order they were attached.
  std::vector<GameObject*> Children() const;
  /// The live child named NAME, or null.
  GameObject* FindChild(std::string_view name) const;
  /// Keeps the local pose; the new parent's pose then moves this object with it.
  void SetParent(GameObject* parent);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Engine& GetEngine() const { return engine_; }

  /// Adds a component. During a scene build its creation step waits for the build to end;
  /// during play it runs at once, followed by its enabled step if the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (requires { T::TypeName; }) component->type_ = &TypeOf<T>();
    Attach(std::move(component));
    return ref;
  }

  /// The first live component of type T (or derived), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsLive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : Children())
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Names from the root down, joined by '/'.
  std::string Path() const;
  GameObject& Root();

 private:
  friend class Engine;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  /// Tells the components of this object and of its live children that their world pose changed.
  void NotifyTransformChanged();

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool persistent_ = false;  // roots only: survives scene loads
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
