// A behaviour that writes each lifecycle step it receives to a shared trace, for tests that pin order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace test_support {

/// Lines such as "a.Created", "a.Frame", "a.Ping", "#3" (frame 3 begins), in the order they happened.
using Trace = std::vector<std::string>;

class Recorder;

/// Side effects for a test's scenario; each runs right after its step has been traced.
struct RecorderHooks {
  using Hook = std::function<void(Recorder&)>;
  // Initialised so that a test names only the hooks it needs: {.frame = ...}.
  Hook created = {}, enabled = {}, firstFrame = {}, frame = {}, physicsStep = {}, disabled = {}, destroyed = {};
};

class Recorder : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "TestRecorder";
  static void Describe(engine::TypeBuilder<Recorder>& type);

  using Hooks = RecorderHooks;

  Recorder(Trace& trace, std::string label, Hooks hooks = {});

  const std::string& Label() const { return label_; }
  /// Writes "LABEL.WHAT": what a hook or routine saw, placed among the steps.
  void Note(std::string_view what);

  // Operations for delayed calls: each traces "LABEL.Ping", "LABEL.Pong", "LABEL.Count(N)".
  void Ping();
  void Pong();
  void Count(int n);

  /// Fields a scene builder sets; creation steps may read them.
  engine::Ref<Recorder> peer;
  int number = 0;

  // Tests schedule calls and routines from outside a step, as a behaviour would from inside.
  using Behaviour::CancelInvoke;
  using Behaviour::Invoke;
  using Behaviour::InvokeRepeating;
  using Behaviour::IsInvoking;
  using Behaviour::StartRoutine;
  using Behaviour::StopAllRoutines;
  using Behaviour::StopRoutine;

 protected:
  void OnCreated() override { Step("Created", hooks_.created); }
  void OnEnabled() override { Step("Enabled", hooks_.enabled); }
  void OnFirstFrame() override { Step("FirstFrame", hooks_.firstFrame); }
  void OnFrame() override { Step("Frame", hooks_.frame); }
  void OnPhysicsStep() override { Step("PhysicsStep", hooks_.physicsStep); }
  void OnDisabled() override { Step("Disabled", hooks_.disabled); }
  void OnDestroyed() override { Step("Destroyed", hooks_.destroyed); }

 private:
  void Step(std::string_view name, const std::function<void(Recorder&)>& hook);

  Trace& trace_;
  std::string label_;
  Hooks hooks_;
};

}  // namespace test_support
