// Presets map to the engine's quality levels by number; a stored value outside 1..3 applies none.
#include "game/frontend/QualityScript.h"

#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {

// Every way of choosing a preset ends in Apply, which sets the engine's quality level, writes the
// same number to the profile and moves the selection mark. The creation step takes that path too,
// so a stored choice is marked as well as applied when the settings appear. ApplyStoredQuality
// stands apart: it needs only the engine, and it changes neither marks nor profile.
void QualityScript::Describe(engine::TypeBuilder<QualityScript>& b) {
  b.Field("LowSelected", &QualityScript::LowSelected)
      .Field("MediumSelected", &QualityScript::MediumSelected)
      .Field("HighSelected", &QualityScript::HighSelected)
      .Operation("LowQuality", &QualityScript::LowQuality)
      .Operation("MediumQuality", &QualityScript::MediumQuality)
      .Operation("HighQuality", &QualityScript::HighQuality);
}

void QualityScript::OnCreated() {
  ProfileStore profile(GetStore());
  if (profile.GetInt(ProfileKeys::NewOne) == 0) {
    // Held until the return, so the batch spans both the preset that MediumQuality stores and the
    // flag after it.
    const engine::StoreBatch firstVisit = profile.Batch();
    MediumQuality();
    profile.SetInt(ProfileKeys::NewOne, 1);
    return;
  }
  switch (ReadInRange(GetEngine(), StoredRanges::QualityLvl)) {
    case 1: LowQuality(); break;
    case 2: MediumQuality(); break;
    case 3: HighQuality(); break;
    default: break;
  }
}

void ApplyStoredQuality(engine::Engine& engine) {
  const int level = ProfileStore(engine.GetStore()).GetInt(ProfileKeys::QualityLvl);
  if (level < 1 || level > 3) return;
  if (auto* quality = engine.GetService<engine::QualitySettings>()) quality->SetQualityLevel(level);
}

void QualityScript::LowQuality() { Apply(1); }
void QualityScript::MediumQuality() { Apply(2); }
void QualityScript::HighQuality() { Apply(3); }

void QualityScript::Apply(int level) {
  // With no quality service the preset is still stored and marked below.
  if (auto* quality = GetEngine().GetService<engine::QualitySettings>()) quality->SetQualityLevel(level);
  ProfileStore(GetStore()).SetInt(ProfileKeys::QualityLvl, level);
  // Comparing all three marks with the one level clears the previous mark without remembering it:
  // level 2 gives off, on, off.
  LowSelected->SetActive(level == 1);
  MediumSelected->SetActive(level == 2);
  HighSelected->SetActive(level == 3);
}

}  // namespace game
