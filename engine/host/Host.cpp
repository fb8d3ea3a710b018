// The loop every host shares: no frame once the engine says the run is over.
#include "engine/host/Host.h"

#include "engine/core/Engine.h"

namespace engine {

Host::Host(Engine& engine, std::optional<long> frames) : engine_(engine), firstFrame_(engine.GetTime().FrameCount()) {
  engine.SetFrameLimit(frames);
}

bool Host::Step() {
  if (engine_.RunOver()) return false;
  RunFrame();
  return true;
}

void Host::Run() {
  while (Step()) {}
}

long Host::FramesRun() const { return static_cast<long>(engine_.GetTime().FrameCount() - firstFrame_); }

}  // namespace engine
