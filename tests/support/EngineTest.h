// A fixture that owns an engine, builds a scene from a lambda, runs frames and keeps a trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Recorder.h"

namespace test_support {

class EngineTest : public ::testing::Test {
 protected:
  /// Seconds per frame of the headless host.
  static constexpr double kFrame = 1.0 / 60.0;

  /// Registers NAME built by BUILD and starts it, as a host does before the first frame.
  void StartScene(engine::SceneBuilder build, const std::string& name = "Test");
  /// Registers NAME for later loads.
  void AddScene(const std::string& name, engine::SceneBuilder build);
  void Frames(int count, double dt = kFrame);

  /// Adds a recorder that writes to this test's trace.
  Recorder& Record(engine::GameObject& object, std::string label, Recorder::Hooks hooks = {});
  /// From now on "#N" enters the trace as frame N begins, so a test can tell when a step ran.
  void MarkFrames();
  /// The frames in which LINE entered the trace; needs MarkFrames.
  std::vector<std::uint64_t> FramesWith(std::string_view line) const;
  /// The trace without frame marks and without lines that end in one of SUFFIXES.
  Trace Without(std::initializer_list<std::string_view> suffixes) const;

  Trace trace;  // before the engine: its recorders write here until it is gone
  engine::Engine engine;
};

}  // namespace test_support
