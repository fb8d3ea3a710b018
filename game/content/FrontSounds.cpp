// Synthesis of the front end's sounds: short struck and blown notes, a tick, a soft pad loop.
#include "game/content/FrontSounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/content/Synth.h"

namespace game {
namespace {

using engine::SoundSamples;

/// MONO on both channels, interleaved.
SoundSamples Stereo(const std::vector<float>& mono) {
  std::vector<float> out(mono.size() * 2);
  for (std::size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = mono[i];
  return {2, std::move(out)};
}

/// A blown note T seconds in, of LENGTH seconds: the first harmonics of a bright reed under a
/// quick swell and a release at its end.
double Horn(double hz, double t, double length) {
  if (t < 0.0 || t > length) return 0.0;
  double s = 0.0;
  for (int h = 1; h <= 6; ++h) s += std::sin(kTwoPi * hz * h * t) / (h * (h % 2 ? 1.0 : 1.6));
  const double swell = std::min(1.0, t / 0.025), release = std::min(1.0, (length - t) / 0.08);
  return s * swell * release * (0.75 + 0.25 * std::exp(-6.0 * t));
}

/// A short dry tick: a burst of noise through a fast decay over a high blip.
SoundSamples Click(double seconds, int rate) {
  const std::size_t n = FramesOf(seconds, rate);
  std::vector<float> out(n);
  Noise noise(41);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>((0.5 * noise.Next() + std::sin(kTwoPi * 2200.0 * t)) * std::exp(-90.0 * t));
  }
  Normalize(out, 0.6f);
  Edges(out, rate);
  return Stereo(out);
}

/// Two bright bell strikes a fourth apart, the second right after the first: coins landing.
SoundSamples Coin(double seconds, int rate) {
  const std::size_t n = FramesOf(seconds, rate);
  const double second = std::min(0.08, seconds / 5.0);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(Bell(Hz(83), t) * 0.6 + (t >= second ? Bell(Hz(88), t - second) : 0.0));
  }
  Normalize(out, 0.6f);
  Edges(out, rate);
  return Stereo(out);
}

/// Notes of a phrase: MIDI note, start and length as shares of the clip.
struct Note {
  int midi;
  double start, length;
};

SoundSamples Phrase(const std::vector<Note>& notes, double seconds, int rate, float peak) {
  const std::size_t n = FramesOf(seconds, rate);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = 0.0;
    for (const Note& note : notes) s += Horn(Hz(note.midi), t - note.start * seconds, note.length * seconds);
    out[i] = static_cast<float>(s);
  }
  Normalize(out, peak);
  Edges(out, rate);
  return Stereo(out);
}

/// Rising through C major to a held chord: a short win fanfare.
SoundSamples Fanfare(double seconds, int rate) {
  return Phrase(
      {{60, 0.0, 0.14}, {64, 0.12, 0.14}, {67, 0.24, 0.14}, {72, 0.36, 0.64}, {64, 0.36, 0.64}, {67, 0.36, 0.64}},
      seconds, rate, 0.7f);
}

/// Three notes falling by semitones into a low one held: the run is over.
SoundSamples Loss(double seconds, int rate) {
  return Phrase({{62, 0.0, 0.2}, {61, 0.2, 0.2}, {60, 0.4, 0.2}, {55, 0.6, 0.4}}, seconds, rate, 0.55f);
}

/// A soft pad of an open fifth and a ninth, slowly breathing, each partial a whole number of
/// cycles in the loop and the breath a whole number of times, so the loop joins without a seam.
SoundSamples LoadingTheme(double seconds, int rate) {
  const std::size_t n = FramesOf(seconds, rate);
  const int tones[] = {45, 52, 59, 64, 71};
  const double breath = LoopFrequency(0.25, seconds);
  std::vector<float> left(n), right(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double l = 0.0, r = 0.0;
    for (int k = 0; k < 5; ++k) {
      const double hz = LoopFrequency(Hz(tones[k]), seconds);
      const double voice = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * hz * t);
      const double swell = 0.6 + 0.4 * std::sin(kTwoPi * breath * t + k * 1.3);
      (k % 2 ? r : l) += voice * swell;
      (k % 2 ? l : r) += 0.5 * voice * swell;
    }
    left[i] = static_cast<float>(l);
    right[i] = static_cast<float>(r);
  }
  std::vector<float> out(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  Normalize(out, 0.4f);
  return {2, std::move(out)};
}

}  // namespace

void InstallFrontSounds(engine::Engine& engine) {
  auto* clips = engine.GetService<engine::AudioClips>();
  if (!clips) return;
  clips->SetSound(std::string(kClickClip), Click);
  clips->SetSound(std::string(kCoinClip), Coin);
  clips->SetSound(std::string(kFanfareClip), Fanfare);
  clips->SetSound(std::string(kLossClip), Loss);
  clips->SetSound(std::string(kLoadingMusicClip), LoadingTheme);
}

}  // namespace game
