// The diagnostic scene and its timer behaviour.
#include "game/scenes/TestBench.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/profile/ProfileStore.h"

namespace game {

void TestBench::Describe(engine::TypeBuilder<TestBench>& b) {
  b.Operation("StartTimer", &TestBench::StartTimer)
      .Operation("Ring", &TestBench::Ring)
      .Operation("Freeze", &TestBench::Freeze)
      .Operation("Crawl", &TestBench::Crawl)
      .Operation("Resume", &TestBench::Resume)
      .Field("delay", &TestBench::delay)
      .Field("RingLabel", &TestBench::RingLabel)
      .Field("rings", &TestBench::rings);
}

void TestBench::OnFirstFrame() { GetLog().Info("Test bench ready."); }

void TestBench::StartTimer() {
  GetLog().Info("Timer started.");
  Invoke(&TestBench::Ring, delay);
}

void TestBench::Ring() {
  ++rings;
  RingLabel->text = "Rings: " + std::to_string(rings);
  ProfileStore profile(GetStore());
  profile.SetInt("BenchRings", profile.GetInt("BenchRings") + 1);
  GetLog().Info("Timer rang.");
}

void TestBench::Freeze() { GetTime().SetTimeScale(0.0); }
void TestBench::Crawl() { GetTime().SetTimeScale(0.001); }
void TestBench::Resume() { GetTime().SetTimeScale(1.0); }

void BuildTestBench(engine::Engine& engine) {
  auto& root = engine.CreateObject("TestBench");
  auto& bench = root.AddComponent<TestBench>();
  auto& canvas = engine.CreateObject("Canvas", &root);
  canvas.AddComponent<engine::Canvas>();

  auto& label = engine.CreateObject("RingLabel", &canvas);
  bench.RingLabel = &label.AddComponent<engine::Text>();
  bench.RingLabel->text = "Rings: 0";

  const struct {
    const char* name;
    void (TestBench::*op)();
  } buttons[] = {{"StartButton", &TestBench::StartTimer},
                 {"FreezeButton", &TestBench::Freeze},
                 {"CrawlButton", &TestBench::Crawl},
                 {"ResumeButton", &TestBench::Resume}};
  for (const auto& b : buttons) engine.CreateObject(b.name, &canvas).AddComponent<engine::Button>().Bind(bench, b.op);
}

}  // namespace game
