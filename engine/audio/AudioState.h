// The audio services an engine carries, installed once by the host before any scene is built.
#pragma once

namespace engine {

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

}  // namespace engine
