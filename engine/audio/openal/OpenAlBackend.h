// The audio backend over OpenAL Soft: the one place that includes OpenAL's headers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays the registered sources through OpenAL Soft. Each clip's sound is made once, by the
/// clip's SoundMaker (AudioClips::SetSound), the first time a source needs it, and kept for the
/// run; a clip without a maker plays silent, with one info line. Sources are placed at their
/// objects' world positions (mono sounds; stereo ones, the music, are heard as they are), the
/// ears at the oldest listener's pose, and everything is scaled by AudioOutput's volume.
/// Playback rate is the source's pitch times the time scale (1 for ignoreTimeScale sources), so
/// a paused game holds its sounds as the sources' own positions do.
class OpenAlBackend final : public AudioBackend {
 public:
  /// Frames per second of the sounds made and of a loopback render.
  static constexpr int kSampleRate = 44100;

  /// The default output device. A machine without sound hardware gets OpenAL Soft's null
  /// device; a device that will not open, a loopback device mixed into nothing at the wall
  /// clock's pace. Either way the run goes on, with one info line. Null, with ERROR set to one
  /// line, only when OpenAL Soft itself cannot start.
  static std::unique_ptr<OpenAlBackend> Open(Engine& engine, std::string& error);
  /// OpenAL Soft's loopback device: nothing plays until Render asks for frames. For tests and
  /// for recording what the game sounds like.
  static std::unique_ptr<OpenAlBackend> OpenLoopback(Engine& engine, std::string& error);
  ~OpenAlBackend() override;

  void AddSource(AudioSource& source) override;
  void RemoveSource(AudioSource& source) override;
  void Send(AudioSource& source, const AudioCommand& command) override;
  void AddListener(AudioListener& listener) override;
  void RemoveListener(AudioListener& listener) override;
  void Update() override;
  int SampleRate() const override { return kSampleRate; }

  /// Loopback only: mixes the next FRAMES frames of what plays, stereo interleaved, -1..1.
  std::vector<float> Render(int frames);
  /// Voices sounding now: sources' clips plus one-shots (what Update last left playing).
  int VoicesPlaying() const;
  /// Seconds into the clip of SOURCE as OpenAL plays it; 0 when it plays nothing.
  double PlaybackPosition(const AudioSource& source) const;

  struct Impl;

 private:
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
