// The stage reads the garage's choice and the profile each frame; it changes nothing stored.
#include "game/scenes/MenuStage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/content/QuadModel.h"
#include "game/content/World.h"
#include "game/frontend/GarageTiers.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

/// RGBA a quad not yet bought is drawn in: its own colours, darkened
constexpr glm::vec4 kLockedTint{0.3f, 0.3f, 0.32f, 1.0f};
/// metres above the stand the cameras look at: the middle of the quad's height, and a little
/// above it in the garage, so the quad stands low between the thumbnails and the buy button
constexpr float kLookHeight = 0.75f;
constexpr float kGarageLookHeight = 0.95f;
/// metres the orbiting camera keeps above the ground below it
constexpr float kGroundClearance = 1.0f;

}  // namespace

void MenuStage::Describe(engine::TypeBuilder<MenuStage>& b) {
  b.Field("camera", &MenuStage::camera)
      .Field("garagePanel", &MenuStage::garagePanel)
      .Field("garage", &MenuStage::garage)
      .Field("plinth", &MenuStage::plinth)
      .Field("models", &MenuStage::models)
      .Field("orbitSpeed", &MenuStage::orbitSpeed)
      .Field("orbitRadius", &MenuStage::orbitRadius)
      .Field("orbitHeight", &MenuStage::orbitHeight)
      .Field("standSpeed", &MenuStage::standSpeed)
      .Field("dragTurn", &MenuStage::dragTurn)
      .Field("garageDistance", &MenuStage::garageDistance)
      .Field("garageHeight", &MenuStage::garageHeight)
      .Field("sideShift", &MenuStage::sideShift)
      .Field("turn", &MenuStage::turn)
      .Field("orbit", &MenuStage::orbit)
      .Field("parked", &MenuStage::parked)
      .Field("shown", &MenuStage::shown)
      .Field("shownDarker", &MenuStage::shownDarker);
}

void MenuStage::OnFirstFrame() { parked = ReadInRange(GetEngine(), StoredRanges::player); }

void MenuStage::Show(int index, bool darker) {
  if (index == shown && darker == shownDarker) return;
  for (std::size_t k = 0; k < models.size(); ++k) models[k]->SetActive(static_cast<int>(k) == index);
  if (index >= 0 && index < static_cast<int>(models.size()))
    TintQuadModel(*models[static_cast<std::size_t>(index)], darker ? kLockedTint : glm::vec4(1.0f));
  shown = index;
  shownDarker = darker;
}

void MenuStage::PlaceCamera(bool inGarage) {
  const engine::Transform& stand = GetTransform();
  glm::vec3 look = stand.Position() + glm::vec3(0.0f, inGarage ? kGarageLookHeight : kLookHeight, 0.0f);
  glm::vec3 at;
  if (inGarage) {
    // Square to the stand's parked heading, from its left, the trail's props behind the quad.
    at = look + stand.Rotation() * glm::vec3(-garageDistance, garageHeight - kGarageLookHeight, 0.0f);
  } else {
    const float a = glm::radians(orbit);
    const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
    at = look + orbitRadius * out + glm::vec3(0.0f, orbitHeight - kLookHeight, 0.0f);
    at.y = std::max(at.y, GroundHeight(at.x, at.z) + kGroundClearance);
    // Looking past the quad's left, the camera shows it right of the menu's middle column.
    look -= glm::cross(out, glm::vec3(0, 1, 0)) * sideShift;
  }
  camera->GetTransform().SetPosition(at);
  camera->GetTransform().LookAt(look);
}

void MenuStage::OnFrame() {
  const bool inGarage = garagePanel->ActiveInHierarchy();
  // The garage's select button writes the quad the level spawns: read it again on the way out.
  if (wasInGarage && !inGarage) parked = ReadInRange(GetEngine(), StoredRanges::player);
  wasInGarage = inGarage;
  const float dt = static_cast<float>(GetTime().DeltaTime());
  const engine::Input& input = GetInput();
  const bool held = input.GetMouseButton(0);
  if (inGarage) {
    const int index = garage->selectedIndex;
    const GarageTier* tier = TierOf(index);
    Show(index, tier && ProfileStore(GetStore()).GetInt(tier->key) != 1);
    turn += standSpeed * dt;
    if (held && dragging) {
      const auto* screen = GetEngine().GetService<engine::Screen>();
      const float width = screen && screen->Width() > 0 ? static_cast<float>(screen->Width()) : 1280.0f;
      turn += (input.MousePosition().x - dragX) * 1280.0f / width * dragTurn;
    }
  } else {
    Show(parked, false);
    turn = 0.0f;
    orbit += orbitSpeed * dt;
  }
  dragging = held;
  dragX = input.MousePosition().x;
  turn = std::fmod(turn, 360.0f);
  orbit = std::fmod(orbit, 360.0f);
  if (plinth) plinth->SetActive(inGarage);
  for (const engine::Ref<engine::GameObject>& m : models)
    m->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
  PlaceCamera(inGarage);
}

}  // namespace game
