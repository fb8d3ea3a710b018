// Built from the UI kit's shapes and the UI font's glyphs, so the menu and the loading screen share one logo.
#include "game/scenes/Logo.h"

#include "engine/ui/UiRect.h"
#include "game/scenes/ButtonIcons.h"

namespace game::ui {
namespace {

constexpr glm::vec4 kRock{0.36f, 0.45f, 0.56f, 1.0f};
constexpr glm::vec4 kFarRock{0.52f, 0.6f, 0.7f, 1.0f};
constexpr glm::vec4 kSnow{0.97f, 0.98f, 1.0f, 1.0f};
constexpr glm::vec4 kOrange{0.98f, 0.6f, 0.1f, 1.0f};
constexpr glm::vec4 kPlate{0.08f, 0.06f, 0.05f, 0.7f};
constexpr glm::vec4 kDirt{0.55f, 0.38f, 0.2f, 1.0f};
constexpr glm::vec4 kRut{0.36f, 0.24f, 0.12f, 1.0f};
constexpr glm::vec4 kTyre{0.1f, 0.1f, 0.11f, 1.0f};

/// A peak: the glyph ▲ of SIZE, its cap of snow a smaller ▲ at its tip.
void Peak(engine::Engine& engine, engine::GameObject& logo, const char* name, glm::vec2 at, float size,
          glm::vec4 rock) {
  auto& peak = engine.CreateObject(name, &logo);
  peak.AddComponent<engine::UiRect>(kCentre, at, glm::vec2(size));
  Label(engine, peak, "Rock", {kCentre, {0, 0}, glm::vec2(size)}, "\u25B2", size).colour = rock;
  Label(engine, peak, "Snow", {kCentre, {0, size * 0.2f}, glm::vec2(size * 0.36f)}, "\u25B2", size * 0.36f).colour =
      kSnow;
}

/// One word of the name in COLOUR. No outline: eight stamps of letters this large cost a
/// software rasteriser a millisecond and a half a frame; the plate behind the name sets it off.
void Word(engine::Engine& engine, engine::GameObject& logo, const char* name, glm::vec2 at, const char* text,
          glm::vec4 colour) {
  Label(engine, logo, name, {kCentre, at, {330, 100}}, text, 86).colour = colour;
}

}  // namespace

engine::GameObject& BuildLogo(engine::Engine& engine, engine::GameObject& parent, Place place) {
  auto& logo = engine.CreateObject("Logo", &parent);
  logo.AddComponent<engine::UiRect>(place.anchor, place.offset, kLogoSize);
  Peak(engine, logo, "FarPeak", {-150, 62}, 150, kFarRock);
  Peak(engine, logo, "Peak", {-40, 58}, 190, kRock);
  Peak(engine, logo, "NearPeak", {120, 70}, 130, kFarRock);
  // The trail under the name, its two ruts, and a wheel rolling along it.
  Block(engine, logo, "Track", {20, -62}, {600, 18}, kDirt);
  for (float y : {-58.0f, -66.0f}) Block(engine, logo, y > -62.0f ? "RutLeft" : "RutRight", {20, y}, {600, 2}, kRut);
  Disc(engine, logo, "Tyre", {-290, -36}, 70, kTyre);
  Disc(engine, logo, "Rim", {-290, -36}, 36, kOrange);
  Disc(engine, logo, "Hub", {-290, -36}, 12, kTyre);
  Block(engine, logo, "Plate", {30, -18}, {560, 76}, kPlate);
  Word(engine, logo, "Quad", {-100, -18}, "QUAD", kOrange);
  Word(engine, logo, "Trail", {160, -18}, "TRAIL", kSnow);
  return logo;
}

}  // namespace game::ui
