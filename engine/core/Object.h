// Base of everything a scene holds, and Ref<T>: a handle that detects a freed object.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

namespace engine {

/// Shared between an object and the handles that point to it. The object clears `live` when
/// it is marked for destruction; the block itself outlives the object so stale handles stay safe.
struct ObjectLife {
  bool live = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>()) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// False from the moment the object is marked for destruction; queries skip it from then on.
  bool IsLive() const { return life_->live; }
  /// Order of creation across the whole run; queries and lifecycle steps go by it.
  std::uint64_t CreationIndex() const { return creationIndex_; }

 protected:
  void MarkDead() { life_->live = false; }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;
  std::shared_ptr<ObjectLife> life_;
  std::uint64_t creationIndex_ = 0;
};

/// A reference held in a behaviour's field. It reads as null once its object has been freed,
/// so a field pointing into an unloaded scene can never reach freed memory. Like an engine
/// reference, it still reaches an object that is marked for destruction until the frame frees it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->life_ : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  /// Null when the object is freed or marked for destruction: what scripts and queries see.
  T* GetLive() const {
    T* p = Get();
    return p && p->IsLive() ? p : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferenced an empty or stale Ref: the scene did not set this field");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<ObjectLife> life_;
};

}  // namespace engine
