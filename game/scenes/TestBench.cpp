// The diagnostic scene and its timer behaviour.
#include "game/scenes/TestBench.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/profile/ProfileStore.h"
#include "game/scenes/UiKit.h"

namespace game {

// Runs a timer whose delay follows the time scale, with buttons that start it and stop, slow or
// restore that scale. A press on START TIMER schedules Ring through Invoke, and Ring updates the
// label, the profile and the log. BuildTestBench creates the behaviour before the rows, because
// the buttons bind to it, and hands it the label afterwards.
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
  // Adds one to the stored count, which goes on across visits, while rings starts at 0 with each
  // new bench.
  profile.SetInt("BenchRings", profile.GetInt("BenchRings") + 1);
  GetLog().Info("Timer rang.");
}

void TestBench::Freeze() { GetTime().SetTimeScale(0.0); }
// At this scale the default 3 s delay takes 3 / 0.001 = 3000 s of real time.
void TestBench::Crawl() { GetTime().SetTimeScale(0.001); }
void TestBench::Resume() { GetTime().SetTimeScale(1.0); }

void BuildTestBench(engine::Engine& engine) {
  auto& root = engine.CreateObject("TestBench");
  auto& bench = root.AddComponent<TestBench>();
  auto& canvas = ui::Canvas(engine, "Canvas", true, 0, &root);
  // A column down the middle of the screen, the ring count above it.
  constexpr glm::vec2 kWide{320, 80};
  ui::Rows(engine, canvas,
           {
               {"RingLabel", {ui::kTop, {0, -70}, {400, 60}}, "Rings: 0"},
               {"StartButton", {ui::kCentre, {0, 150}, kWide}, "START TIMER", ui::Op(bench, &TestBench::StartTimer)},
               {"FreezeButton", {ui::kCentre, {0, 50}, kWide}, "FREEZE", ui::Op(bench, &TestBench::Freeze)},
               {"CrawlButton", {ui::kCentre, {0, -50}, kWide}, "CRAWL", ui::Op(bench, &TestBench::Crawl)},
               {"ResumeButton", {ui::kCentre, {0, -150}, kWide}, "RESUME", ui::Op(bench, &TestBench::Resume)},
           });
  // Only now does the label exist; Ring writes through this reference, so it must be set before
  // the first ring.
  bench.RingLabel = &ui::LabelAt(canvas, "RingLabel");
}

}  // namespace game
