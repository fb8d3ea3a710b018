// Sounds by name: a clip is a name and a length, declared by content and loaded by the game.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

/// What a source plays. The window host finds the samples by `name`; headless runs need only
/// the length to know when a clip ends.
struct AudioClip {
  std::string name;
  /// seconds at pitch 1, > 0
  double length = 0.0;
};

/// Shared so that a source keeps its clip whatever happens to the registry.
using AudioClipHandle = std::shared_ptr<const AudioClip>;

/// The clips the game may load, one per name. An engine service (see InstallAudioState);
/// valid at any moment, usually filled by content loading before the first scene.
class AudioClips {
 public:
  explicit AudioClips(Log& log) : log_(log) {}

  /// Declares NAME lasting LENGTH seconds. A data error (empty name, a length that is not a
  /// positive number, a name declared before) writes an error line and returns null; the first
  /// declaration of a name stays.
  AudioClipHandle Declare(std::string name, double length);
  /// The clip declared as NAME, or null with an error line naming it.
  AudioClipHandle Load(std::string_view name) const;
  bool Has(std::string_view name) const { return clips_.find(name) != clips_.end(); }

 private:
  Log& log_;
  std::map<std::string, AudioClipHandle, std::less<>> clips_;
};

}  // namespace engine
