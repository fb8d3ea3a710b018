// Installing the audio services.
#include "engine/audio/AudioState.h"

#include <cassert>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"

namespace engine {

// Registers the clip registry, overall volume and backend as engine services, then lets scene
// builders fetch or declare clips through that registry.
AudioState InstallAudioState(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  assert(!engine.GetService<AudioClips>() && "an engine has one set of audio services: install them once");
  AudioClips& clips = engine.AddService(std::make_unique<AudioClips>(engine.GetLog()));
  AudioOutput& output = engine.AddService(std::make_unique<AudioOutput>());
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  AudioBackend& installed = engine.AddService(std::move(backend));
  // A rate of 0, as the silent backend reports, starts no workers; otherwise clips set ahead later
  // also start at once.
  if (const int rate = installed.SampleRate()) clips.MakeAhead(rate);
  return {clips, output, installed};
}

std::shared_ptr<const AudioClip> ClipNamed(Engine& engine, std::string_view name, double seconds) {
  auto* clips = engine.GetService<AudioClips>();
  if (!clips) return nullptr;
  // Has goes first because Load logs an unknown name and Declare a known one; an empty name still
  // gives null.
  return clips->Has(name) ? clips->Load(name) : clips->Declare(std::string(name), seconds);
}

}  // namespace engine
