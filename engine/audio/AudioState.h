// The audio services an engine carries, installed once by the host before any scene is built.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

struct AudioClip;

class AudioClips;
class AudioOutput;
class Engine;

struct AudioState {
  AudioClips& clips;
  AudioOutput& output;
};

/// Adds AudioClips and AudioOutput to ENGINE's services, where behaviours reach them with
/// GetEngine().GetService<...>(). Installing twice is a programmer error. The window host
/// plays what this state and the sources say; headless runs keep the state and play nothing.
AudioState InstallAudioState(Engine& engine);

/// The clip NAME of ENGINE's clips, declared lasting SECONDS when no content declared it first,
/// for scene builders that name their sounds; null when ENGINE has no audio state.
std::shared_ptr<const AudioClip> ClipNamed(Engine& engine, std::string_view name, double seconds);

}  // namespace engine
