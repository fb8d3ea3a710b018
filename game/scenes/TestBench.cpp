// The diagnostic scene and its timer behaviour.
#include "game/scenes/TestBench.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/profile/ProfileStore.h"

namespace game {

void TestBench::Describe(engine::TypeBuilder<TestBench>& b) {
  b.Operation("StartTimer", &TestBench::StartTimer)
      .Operation("Ring", &TestBench::Ring)
      .Operation("Freeze", &TestBench::Freeze)
      .Operation("Crawl", &TestBench::Crawl)
      .Operation("Resume", &TestBench::Resume)
      .Field("delay", &TestBench::delay)
      .Field("rings", &TestBench::rings);
}

void TestBench::OnFirstFrame() { GetLog().Info("Test bench ready."); }

void TestBench::StartTimer() {
  GetLog().Info("Timer started.");
  Invoke(&TestBench::Ring, delay);
}

void TestBench::Ring() {
  ++rings;
  ProfileStore profile(GetStore());
  profile.SetInt("BenchRings", profile.GetInt("BenchRings") + 1);
  GetLog().Info("Timer rang.");
}

void TestBench::Freeze() { GetTime().SetTimeScale(0.0); }
void TestBench::Crawl() { GetTime().SetTimeScale(0.001); }
void TestBench::Resume() { GetTime().SetTimeScale(1.0); }

void BuildTestBench(engine::Engine& engine) {
  auto& root = engine.CreateObject("TestBench");
  root.AddComponent<TestBench>();
}

}  // namespace game
