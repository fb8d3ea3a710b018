// The three-vehicle carousel: no prices, its choice stored under "vehicle", which nothing reads.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// The current vehicle is the first of Cars whose object is shown (with all its parents).
class VehicleSelection : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "VehicleSelection";
  static void Describe(engine::TypeBuilder<VehicleSelection>& b);

  /// the three vehicle models
  std::vector<engine::Ref<engine::GameObject>> Cars;

  /// 0 -> 1 -> 2 -> 0
  void Left();
  /// 0 -> 2 -> 1 -> 0
  void Right();
  /// "vehicle" <- the current vehicle's index
  void Select();

 protected:
  void OnFirstFrame() override;

 private:
  std::optional<int> Current() const;
  void Show(int index);
};

}  // namespace game
