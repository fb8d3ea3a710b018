// The carousel keeps no index of its own: the shown model is the choice.
#include "game/frontend/VehicleSelection.h"

#include "engine/core/Engine.h"
#include "game/profile/ProfileStore.h"

namespace game {
namespace {

// Starts on the first model, steps through the models with wraparound on Left and Right, and
// writes the shown model's index to the profile on Select. The buttons first ask Current which
// model is visible, and Show then rewrites that visibility, so the scene itself carries the state
// between calls.
constexpr int kCarCount = 3;

}  // namespace

void VehicleSelection::Describe(engine::TypeBuilder<VehicleSelection>& b) {
  b.Field("Cars", &VehicleSelection::Cars)
      .Operation("Left", &VehicleSelection::Left)
      .Operation("Right", &VehicleSelection::Right)
      .Operation("Select", &VehicleSelection::Select);
}

void VehicleSelection::OnFirstFrame() { Show(0); }

std::optional<int> VehicleSelection::Current() const {
  // When no model is visible, for instance under a hidden parent, the result is empty and the
  // buttons do nothing.
  for (int k = 0; k < kCarCount; ++k)
    if (Cars[k]->ActiveInHierarchy()) return k;
  return std::nullopt;
}

void VehicleSelection::Show(int index) {
  for (int k = 0; k < kCarCount; ++k) Cars[k]->SetActive(k == index);
}

void VehicleSelection::Left() {
  if (auto k = Current()) Show((*k + 1) % kCarCount);
}

void VehicleSelection::Right() {
  // Adding kCarCount first keeps the dividend from going negative: 0 gives (0 + 3 - 1) % 3 = 2,
  // while -1 % 3 is -1 in C++ and would hide all models.
  if (auto k = Current()) Show((*k + kCarCount - 1) % kCarCount);
}

void VehicleSelection::Select() {
  if (auto k = Current()) ProfileStore(GetStore()).SetInt(ProfileKeys::vehicle, *k);
}

}  // namespace game
