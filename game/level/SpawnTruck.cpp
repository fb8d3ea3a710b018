// The chosen quad switched on at the start; the others are left as the scene built them.
#include "game/level/SpawnTruck.h"

#include <cassert>

#include "game/profile/StoredRange.h"

namespace game {

void SpawnTruck::Describe(engine::TypeBuilder<SpawnTruck>& b) { b.Field("Truck", &SpawnTruck::Truck); }

void SpawnTruck::OnCreated() {
  const int index = ReadInRange(GetEngine(), StoredRanges::player);
  assert(index >= 0 && static_cast<std::size_t>(index) < Truck.size() &&
         "SpawnTruck: Truck must hold a quad for every garage index");
  engine::GameObject& quad = *Truck[static_cast<std::size_t>(index)];
  quad.SetActive(true);
  quad.GetTransform().SetPosition(GetTransform().Position());
  quad.GetTransform().SetRotation(GetTransform().Rotation());
}

}  // namespace game
