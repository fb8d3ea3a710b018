// The audio services an engine carries, installed once by the host before any scene is built.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioClip;

class AudioClips;
class AudioOutput;
class Engine;

struct AudioState {
  AudioClips& clips;
  AudioOutput& output;
  AudioBackend& backend;
};

/// Adds AudioClips, AudioOutput and BACKEND (the silent NullAudioBackend when null) to ENGINE's
/// services, where behaviours reach them with GetEngine().GetService<...>(). Installing twice
/// is a programmer error. A backend that plays sound hears what this state and the sources say;
/// headless runs keep the state and play nothing.
AudioState InstallAudioState(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

/// The clip NAME of ENGINE's clips, declared lasting SECONDS when no content declared it first,
/// for scene builders that name their sounds; null when ENGINE has no audio state.
std::shared_ptr<const AudioClip> ClipNamed(Engine& engine, std::string_view name, double seconds);

}  // namespace engine
