// The recording behaviour's steps and its description.
#include "support/Recorder.h"

namespace test_support {

void Recorder::Describe(engine::TypeBuilder<Recorder>& type) {
  type.Operation("Ping", &Recorder::Ping)
      .Operation("Pong", &Recorder::Pong)
      .Operation("Count", &Recorder::Count)
      .Field("peer", &Recorder::peer)
      .Field("number", &Recorder::number);
}

// The trace is kept by reference and must outlive the recorder, which still writes to it from
// OnDestroyed.
Recorder::Recorder(Trace& trace, std::string label, Hooks hooks)
    : trace_(trace), label_(std::move(label)), hooks_(std::move(hooks)) {}

void Recorder::Note(std::string_view what) { trace_.push_back(label_ + "." + std::string(what)); }

void Recorder::Ping() { Note("Ping"); }
void Recorder::Pong() { Note("Pong"); }
void Recorder::Count(int n) { Note("Count(" + std::to_string(n) + ")"); }

void Recorder::Step(std::string_view name, const std::function<void(Recorder&)>& hook) {
  // Traced before the hook runs, so whatever the hook notes follows its step's line.
  Note(name);
  // Hooks left unset are empty, and calling an empty std::function would throw.
  if (hook) hook(*this);
}

}  // namespace test_support
