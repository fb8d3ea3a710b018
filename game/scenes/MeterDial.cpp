// The dial's bands are placed from the meter's zone edges, in needle values turned to angles.
#include "game/scenes/MeterDial.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/ads/MeterScript.h"
#include "game/scenes/NeedleSwing.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

/// reference pixels from the meter's centre to the needle's pivot
constexpr glm::vec2 kPivot{0.0f, -5.0f};
/// reference pixels: the bands' outer radius
constexpr float kRadius = 200.0f;

/// Degrees anticlockwise from straight up of needle value V (the z of a turn about z).
float AngleOf(float v) { return glm::degrees(2.0f * std::asin(v)); }

/// A radial image of a square of RADIUS round the pivot, filled clockwise FROM degrees (from the
/// top) for SWEEP degrees, its middle empty inside INNER of the radius.
engine::Image& Arc(engine::Engine& engine, engine::GameObject& meter, const std::string& name, float radius, float from,
                   float sweep, float inner, glm::vec4 colour) {
  auto& image = *ui::Panel(engine, meter, name, {ui::kCentre, kPivot, glm::vec2(2.0f * radius)}, colour)
                     .GetComponent<engine::Image>();
  image.fillMethod = engine::FillMethod::Radial;
  image.fillOrigin = from;
  image.SetFillAmount(sweep / 360.0f);
  image.innerRadius = inner;
  image.raycastTarget = false;
  return image;
}

}  // namespace

void BuildMeterDial(engine::Engine& engine, engine::GameObject& meter) {
  Arc(engine, meter, "Dial", kRadius + 14.0f, -90.0f, 180.0f, 0.0f, {0.12f, 0.12f, 0.16f, 1.0f});
  // Positive turns about z swing the needle to the left: 2X and 3X there, 4X and 5X on the right.
  constexpr float kOuter = MeterScript::kOuterEdge, kInner = MeterScript::kInnerEdge;
  const struct {
    const char* zone;
    float from, to;  // needle values of the zone's edges
    glm::vec4 colour;
  } zones[] = {{"2X", kOuter, kInner, {0.25f, 0.7f, 0.3f, 1.0f}},
               {"3X", kInner, 0.0f, {0.95f, 0.8f, 0.2f, 1.0f}},
               {"4X", 0.0f, -kInner, {0.95f, 0.5f, 0.12f, 1.0f}},
               {"5X", -kInner, -kOuter, {0.85f, 0.2f, 0.2f, 1.0f}}};
  for (const auto& z : zones) {
    const float left = AngleOf(z.from), right = AngleOf(z.to);
    Arc(engine, meter, std::string("Band") + z.zone, kRadius, -left, left - right, 0.5f, z.colour);
    const float middle = glm::radians(0.5f * (left + right)), at = 0.75f * kRadius;
    auto& label =
        ui::Label(engine, meter, std::string("Zone") + z.zone,
                  {ui::kCentre, kPivot + at * glm::vec2(-std::sin(middle), std::cos(middle)), {80, 44}}, z.zone, 30);
    label.outlineWidth = 2.0f;
  }
  auto& needle =
      ui::Panel(engine, meter, "needle", {ui::kCentre, kPivot, {10, 0.92f * kRadius}}, {0.95f, 0.95f, 0.95f, 1.0f});
  needle.GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
  needle.AddComponent<NeedleSwing>();
  Arc(engine, meter, "Hub", 18.0f, 0.0f, 360.0f, 0.0f, {0.85f, 0.1f, 0.1f, 1.0f});
}

}  // namespace game
