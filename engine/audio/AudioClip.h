// Sounds by name: a clip is a name and a length, declared by content and loaded by the game.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// A clip's sound as a backend plays it: 1 channel (placed in the world) or 2 (interleaved left,
/// right; heard as is wherever the source stands, for music).
struct SoundSamples {
  int channels = 1;
  /// -1..1, channels interleaved
  std::vector<float> samples;
};

/// Makes a clip's sound lasting SECONDS (the declared length) at SAMPLERATE frames per second.
using SoundMaker = std::function<SoundSamples(double seconds, int sampleRate)>;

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

  /// How the sound of the clip NAME is made. Content gives one per name at start-up, before or
  /// after the clip is declared; only a backend that plays sound calls it (headless runs never
  /// make a sample). A second maker for a name replaces the first.
  void SetSound(std::string name, SoundMaker maker);
  /// As SetSound, and NAME's sound lasting SECONDS is made on a worker thread as soon as a
  /// backend says the rate it plays at (MakeAhead): a long clip, such as music, then waits
  /// ready for its first play instead of holding up the frame that plays it.
  void SetSoundAhead(std::string name, double seconds, SoundMaker maker);
  /// A backend that plays sound at SAMPLERATE starts making every clip set to be made ahead.
  void MakeAhead(int sampleRate);
  /// CLIP's sound at SAMPLERATE, or nothing when no maker is set for its name. A sound made
  /// ahead for the clip's length and rate is taken once made; otherwise it is made now.
  std::optional<SoundSamples> MakeSound(const AudioClip& clip, int sampleRate);

 private:
  struct Ahead {
    double seconds = 0.0;
    int sampleRate = 0;
    std::future<SoundSamples> sound;  ///< invalid until MakeAhead starts it, and once taken
  };
  void Start(const std::string& name, Ahead& ahead);

  Log& log_;
  std::map<std::string, AudioClipHandle, std::less<>> clips_;
  std::map<std::string, SoundMaker, std::less<>> makers_;
  std::map<std::string, Ahead, std::less<>> ahead_;
  int aheadRate_ = 0;  ///< frames per second a backend plays at; 0 until one says
};

}  // namespace engine
