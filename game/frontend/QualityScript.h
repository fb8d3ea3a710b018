// The settings' graphics presets: Low, Medium, High, kept in "QualityLvl", applied from a run's start and at once when
// picked.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Ends the settings' first run ("NewOne" <- 1), so it must be created after SoundScript, whose
/// creation step writes the first-run volumes while "NewOne" is still 0.
class QualityScript : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "QualityScript";
  static void Describe(engine::TypeBuilder<QualityScript>& b);

  /// the selection mark of each preset button; one is shown
  engine::Ref<engine::GameObject> LowSelected;
  engine::Ref<engine::GameObject> MediumSelected;
  engine::Ref<engine::GameObject> HighSelected;

  /// engine quality level 1
  void LowQuality();
  /// engine quality level 2, the first run's preset
  void MediumQuality();
  /// engine quality level 3
  void HighQuality();

 protected:
  void OnCreated() override;

 private:
  void Apply(int level);
};

/// The stored preset ("QualityLvl" 1..3) as ENGINE's quality level, before a run's first scene,
/// so every scene draws at the player's choice from the start; nothing for a value outside 1..3
/// (a first run keeps the engine's Medium).
void ApplyStoredQuality(engine::Engine& engine);

}  // namespace game
