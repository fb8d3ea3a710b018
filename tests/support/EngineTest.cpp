// The engine fixture's helpers.
#include "support/EngineTest.h"

#include <algorithm>

namespace test_support {

void EngineTest::StartScene(engine::SceneBuilder build, const std::string& name) {
  AddScene(name, std::move(build));
  // A failed ASSERT_TRUE leaves this helper only; its caller runs on unless it checks
  // HasFatalFailure.
  ASSERT_TRUE(engine.StartScene(name));
}

void EngineTest::AddScene(const std::string& name, engine::SceneBuilder build) {
  engine.GetScenes().Register(name, std::move(build));
}

void EngineTest::Frames(int count, double dt) {
  for (int i = 0; i < count; ++i) engine.Tick(dt);
}

Recorder& EngineTest::Record(engine::GameObject& object, std::string label, Recorder::Hooks hooks) {
  return object.AddComponent<Recorder>(trace, std::move(label), std::move(hooks));
}

void EngineTest::MarkFrames() {
  engine.SetTraceHook([this](engine::FramePhase phase) {
    if (phase == engine::FramePhase::Platform) trace.push_back("#" + std::to_string(engine.GetTime().FrameCount()));
  });
}

std::vector<std::uint64_t> EngineTest::FramesWith(std::string_view line) const {
  std::vector<std::uint64_t> frames;
  // The latest mark's number applies to the lines up to the next mark: #3, a.Ping, #4, a.Ping
  // gives 3 and 4 for a.Ping. Lines before the first mark count as frame 0, and a line traced
  // twice in one frame is listed twice.
  std::uint64_t frame = 0;
  for (const std::string& l : trace) {
    if (l.starts_with('#'))
      frame = std::stoull(l.substr(1));
    else if (l == line)
      frames.push_back(frame);
  }
  return frames;
}

Trace EngineTest::Without(std::initializer_list<std::string_view> suffixes) const {
  Trace out;
  for (const std::string& l : trace) {
    // Suffixes are matched against the end of the line, so .Frame drops a.Frame and b.Frame, while
    // a bare Frame would drop a.FirstFrame too.
    bool drop = l.starts_with('#') ||
                std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view s) { return l.ends_with(s); });
    if (!drop) out.push_back(l);
  }
  return out;
}

}  // namespace test_support
