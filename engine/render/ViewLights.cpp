// Suns and lamps picked from the registered lights for one view.
#include "engine/render/ViewLights.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace engine {

// Moves the spots to the front of its own copy of the list, then walks that once, filling the sun
// and lamp arrays until each is full.
ViewLights GatherLights(std::vector<Light*> lights) {
  ViewLights v;
  // Stable, so lights of equal rank keep their given order and the same suns win.
  std::stable_partition(lights.begin(), lights.end(), [](const Light* l) { return l->type == LightType::Spot; });
  for (Light* light : lights) {
    if (!light->IsLive() || light->intensity <= 0.0f) continue;
    const Transform& t = light->GetTransform();
    if (light->type == LightType::Directional) {
      if (v.sunDir.size() < kMaxSuns) {
        v.sunDir.push_back(t.Forward());
        v.sunColour.push_back(light->colour * light->intensity);
      }
    } else if (v.lampPosRange.size() < kMaxLamps) {
      v.lampPosRange.emplace_back(t.Position(), light->range);
      const bool spot = light->type == LightType::Spot;
      // A 60 degree spot stores cos 30, about 0.87; -2 lies below every cosine.
      v.lampSpot.emplace_back(t.Forward(), spot ? std::cos(glm::radians(0.5f * light->spotAngle)) : -2.0f);
      v.lampColour.push_back(light->colour * light->intensity);
    }
  }
  return v;
}

}  // namespace engine
