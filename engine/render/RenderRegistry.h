// The parts that draw, as they switch on and off: what a render backend walks instead of the scene tree.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;

/// Holds each kind of drawing part that is enabled and active in the hierarchy: a part joins
/// in its OnEnabled and leaves in its OnDisabled, so a frame never searches the tree for them.
/// Order within a kind is not kept (removal swaps in the last); callers that need an order sort.
template <class T>
class RegisteredSet {
 public:
  void Add(T* item) {
    if (slots_.contains(item)) return;
    slots_.emplace(item, items_.size());
    items_.push_back(item);
  }
  void Remove(T* item) {
    auto it = slots_.find(item);
    if (it == slots_.end()) return;
    std::size_t slot = it->second;
    slots_.erase(it);
    if (slot + 1 != items_.size()) {
      items_[slot] = items_.back();
      slots_[items_[slot]] = slot;
    }
    items_.pop_back();
  }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::unordered_map<const T*, std::size_t> slots_;
};

struct RenderRegistry {
  RegisteredSet<Camera> cameras;
  RegisteredSet<MeshRenderer> renderers;
  RegisteredSet<Light> lights;
  RegisteredSet<ParticleSystem> particles;
  RegisteredSet<Canvas> canvases;
};

/// ENGINE's registry, made on first use, so parts made in an engine without the render state
/// (a bare test engine) still register.
RenderRegistry& RenderRegistryOf(Engine& engine);

}  // namespace engine
