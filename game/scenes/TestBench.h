// "TestBench": a small diagnostic scene for checking the engine end to end from scripts.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace game {

/// A timer on a button: StartTimer rings 3 s of scaled time later, logs it and counts the
/// rings in the profile key "BenchRings". Other buttons set the time scale.
class TestBench : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "TestBench";
  static void Describe(engine::TypeBuilder<TestBench>& b);

  /// seconds of scaled time from StartTimer to Ring
  float delay = 3.0f;
  /// shows "Rings: N"
  engine::Ref<engine::Text> RingLabel;

  void StartTimer();
  void Ring();
  void Freeze();
  void Crawl();
  void Resume();

 protected:
  void OnFirstFrame() override;

 private:
  int rings = 0;  // rings this visit
};

void BuildTestBench(engine::Engine& engine);

}  // namespace game
