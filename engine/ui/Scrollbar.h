// A scrollbar: the scroll position and the handle's share of the track, both 0..1.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Setters clamp and may be called at any moment; the renderer reads the values when it draws.
class Scrollbar : public Component {
 public:
  /// 0..1 along the track
  float Value() const { return value_; }
  void SetValue(float value);
  /// 0..1: the handle's length as a share of the track
  float Size() const { return size_; }
  void SetSize(float size);

 private:
  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace engine
