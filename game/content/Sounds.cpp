// Synthesis of every sound of the game: additive tones, noise bursts and envelopes, no sample files.
#include "game/content/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/content/FrontSounds.h"
#include "game/content/Synth.h"

namespace game {

namespace {

using engine::SoundSamples;

/// The exhaust's and drivetrain's rumble: a dense cluster of low partials, each a whole number
/// of cycles in the loop so it joins without a seam, under a soft half-speed throb.
SoundSamples EngineRumble(double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  constexpr int kPartials = 24;
  std::array<double, kPartials> hz, level, phase;
  Noise noise(5);
  for (int p = 0; p < kPartials; ++p) {
    hz[p] = LoopFrequency(30.0 + 4.0 * p + 2.0 * noise.Next(), seconds);
    level[p] = (0.6 + 0.4 * noise.Next()) / (1.0 + 0.08 * p);
    phase[p] = kTwoPi * noise.Next();
  }
  const double throb = LoopFrequency(kEngineToneHz / 2.0, seconds);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = 0.0;
    for (int p = 0; p < kPartials; ++p) s += level[p] * std::sin(kTwoPi * hz[p] * t + phase[p]);
    out[i] = static_cast<float>(s * (0.8 + 0.2 * std::sin(kTwoPi * throb * t)));
  }
  Normalize(out, 0.6f);
  return {1, std::move(out)};
}

/// A four-stroke running: the firing tone and its harmonics falling off, a little uneven from
/// cylinder to cylinder (a slow beat inside the loop), over a low rumble.
SoundSamples EngineNote(double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  const double f0 = LoopFrequency(kEngineToneHz, seconds);
  const double wobble = LoopFrequency(3.0, seconds);
  std::array<double, 10> level;
  for (size_t h = 0; h < level.size(); ++h) level[h] = std::pow(static_cast<double>(h + 1), -1.3);
  std::vector<float> out(n);
  Noise noise(7);
  float rumble = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = 0.0;
    for (size_t h = 0; h < level.size(); ++h) {
      const double k = static_cast<double>(h + 1);
      s += std::sin(kTwoPi * f0 * k * t + 0.7 * k) * level[h];
    }
    s *= 1.0 + 0.15 * std::sin(kTwoPi * wobble * t);
    rumble += 0.02f * (noise.Next() - rumble);
    out[i] = static_cast<float>(s) + 3.0f * rumble;
  }
  Normalize(out, 0.8f);
  return {1, std::move(out)};
}

/// The starter cranking (a whine with a pulse per compression) for half a second, then the
/// engine catching: a roar that overshoots and settles to the idle's tone, which runs on to the
/// end and fades over its last quarter second, under the loop and the note that come in there.
SoundSamples EngineStart(double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  const double crank = std::min(0.5, 0.45 * seconds);
  const double tail = std::min(0.25, 0.2 * seconds);
  const double caught = std::min(0.7, seconds - crank);  // seconds the catch's roar takes to settle
  std::array<double, 8> level;
  for (size_t h = 0; h < level.size(); ++h) level[h] = std::pow(static_cast<double>(h + 1), -1.2);
  std::vector<float> out(n);
  Noise noise(11);
  double phase = 0.0, whine = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = 0.0;
    if (t < crank) {
      whine += kTwoPi * (180.0 + 60.0 * t / crank) / rate;
      const double pulse = 0.5 + 0.5 * std::sin(kTwoPi * 7.0 * t);
      s = 0.3 * std::sin(whine) * pulse + 0.15 * noise.Next() * pulse;
    } else {
      const double u = (t - crank) / caught;
      const double hz =
          kEngineToneHz * (1.0 + 0.9 * std::exp(-4.0 * u) * std::sin(std::numbers::pi * std::min(1.0, u * 3.0)));
      phase += kTwoPi * hz / rate;
      for (size_t h = 0; h < level.size(); ++h) {
        const double k = static_cast<double>(h + 1);
        s += std::sin(k * phase + 0.7 * k) * level[h];
      }
      s *= std::min(1.0, u * 20.0) * (1.0 - 0.6 * std::min(1.0, u)) * std::min(1.0, (seconds - t) / tail);
    }
    out[i] = static_cast<float>(s);
  }
  Normalize(out, 0.8f);
  Edges(out, rate);
  return {1, std::move(out)};
}

/// A wail: a bright tone sweeping between about 650 and 1350 Hz and back, once per loop.
SoundSamples Siren(double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  const double centre = LoopFrequency(1000.0, seconds), depth = 350.0, sweep = 1.0 / seconds;
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The phase of a sinusoidal sweep, integrated, so the tone is continuous across the loop.
    const double phase = kTwoPi * centre * t - depth / sweep * std::cos(kTwoPi * sweep * t);
    double s = 0.0;
    for (int h = 1; h <= 7; h += 2) s += std::sin(h * phase) / h;
    out[i] = static_cast<float>(s);
  }
  Normalize(out, 0.6f);
  return {1, std::move(out)};
}

/// Two struck notes a fifth apart, rising: the "checkpoint reached" ding-ding.
SoundSamples Chime(double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  const double second = std::min(0.12, seconds / 4.0);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = Bell(1318.5, t);
    if (t >= second) s += Bell(1975.5, t - second);
    out[i] = static_cast<float>(s);
  }
  Normalize(out, 0.7f);
  Edges(out, rate);
  return {1, std::move(out)};
}

/// A resonance of a wooden panel at HZ, driven by EXCITE: a two-pole band-pass.
class Resonator {
 public:
  Resonator(double hz, double q, int rate) {
    const double w = kTwoPi * hz / rate, r = 1.0 - w / (2.0 * q);
    a1_ = 2.0 * r * std::cos(w);
    a2_ = -r * r;
  }
  float Step(float excite) {
    const double y = excite + a1_ * y1_ + a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double a1_ = 0.0, a2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

/// The latch clicking free, then the hinge creaking: stick-slip pulses at a rising rate rung
/// through the panel's resonances.
SoundSamples DoorOpen(double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  std::vector<float> out(n);
  Noise noise(23);
  Resonator low(420.0, 12.0, rate), high(1150.0, 18.0, rate);
  double pulsePhase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    float excite = 0.0f;
    if (t < 0.012) excite += noise.Next() * 2.0f;
    const double creak = t > 0.05 ? std::sin(std::numbers::pi * std::min(1.0, (t - 0.05) / (seconds - 0.05))) : 0.0;
    pulsePhase += (35.0 + 45.0 * t / seconds) / rate;
    if (pulsePhase >= 1.0) {
      pulsePhase -= 1.0;
      excite += static_cast<float>(creak) * (1.0f + 0.3f * noise.Next());
    }
    out[i] = low.Step(excite) + 0.6f * high.Step(excite);
  }
  Normalize(out, 0.7f);
  Edges(out, rate);
  return {1, std::move(out)};
}

/// The panel meeting its frame: a low thud that dies fast, a knock of wood, the latch's click.
SoundSamples DoorClose(double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  std::vector<float> out(n);
  Noise noise(31);
  Resonator body(160.0, 6.0, rate), knock(700.0, 10.0, rate);
  const double latch = std::min(0.07, seconds / 3.0);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const float hit = t < 0.008 ? noise.Next() * 3.0f : 0.0f;
    const float click = (t >= latch && t < latch + 0.004) ? noise.Next() : 0.0f;
    const double thud = std::sin(kTwoPi * 70.0 * t) * std::exp(-18.0 * t);
    out[i] = static_cast<float>(thud) + 0.4f * body.Step(hit) + 0.3f * knock.Step(hit) + 0.5f * click;
  }
  Normalize(out, 0.8f);
  Edges(out, rate);
  return {1, std::move(out)};
}

/// How tyres sound on one ground: a rumble and a hiss of noise rung through two resonances,
/// and grains (stones, crust, planks) ticking at random.
struct RollVoice {
  std::string_view clip;
  double lowHz, highHz;  ///< the two resonances
  float rumble, hiss;    ///< their levels
  double grainsPerSecond;
  float grain;  ///< each grain's level
};

constexpr RollVoice kRollVoices[] = {
    {"RollDirt", 90.0, 900.0, 1.0f, 0.35f, 40.0, 0.8f},    // gravel ticking under a low rumble
    {"RollGrass", 120.0, 2400.0, 0.5f, 0.6f, 6.0, 0.2f},   // a soft swish
    {"RollSnow", 200.0, 1600.0, 0.4f, 0.5f, 90.0, 0.5f},   // a dense crunch of crust
    {"RollRock", 70.0, 1300.0, 1.2f, 0.2f, 25.0, 1.4f},    // hard knocks over a heavy rumble
    {"RollMud", 55.0, 350.0, 1.4f, 0.15f, 12.0, 0.9f},     // a low squelch and suck
    {"RollIce", 300.0, 4000.0, 0.1f, 0.9f, 3.0, 0.3f},     // a thin hiss of sliding
    {"RollWater", 150.0, 2000.0, 0.5f, 1.0f, 60.0, 0.6f},  // spray and splashing
    {"RollWood", 110.0, 600.0, 0.6f, 0.2f, 18.0, 1.6f},    // hollow knocks of planks
};

/// VOICE for SECONDS, a seamless loop: the noise made a little longer and its tail faded into its head.
SoundSamples Rolling(const RollVoice& voice, double seconds, int rate) {
  const size_t n = FramesOf(seconds, rate);
  const size_t fade = std::min(n / 4, static_cast<size_t>(rate / 10));
  std::vector<float> made(n + fade);
  Noise noise(static_cast<std::uint32_t>(voice.lowHz * 7.0 + voice.highHz));
  Resonator low(voice.lowHz, 3.0, rate), high(voice.highHz, 2.0, rate), knock(0.6 * voice.highHz, 12.0, rate);
  const double grainChance = voice.grainsPerSecond / rate;
  for (size_t i = 0; i < made.size(); ++i) {
    const float hiss = noise.Next();
    const float grain = 0.5f * (noise.Next() + 1.0f) < grainChance ? noise.Next() * 8.0f : 0.0f;
    made[i] = voice.rumble * 0.05f * low.Step(hiss) + voice.hiss * 0.3f * high.Step(hiss) +
              voice.grain * 0.1f * knock.Step(grain);
  }
  std::vector<float> out(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    out[i] = g * out[i] + (1.0f - g) * made[n + i];
  }
  Normalize(out, 0.6f);
  return {1, std::move(out)};
}

/// A loop of chords as bass, a soft pad and a picked arpeggio, in stereo.
struct Tune {
  /// each bar's chord, as MIDI notes: root first, then the tones the pad and arpeggio use
  std::vector<std::array<int, 4>> bars;
  /// seconds per bar the tune aims for; the loop's length decides the exact value
  double barSeconds;
  /// arpeggio notes per bar
  int picks;
  float padLevel, arpLevel;
};

/// Adds a note into CHANNEL (0 left, 1 right, 2 both) of the interleaved OUT, wrapping its tail
/// round to the start so the loop joins seamlessly.
template <class Voice>
void AddNote(std::vector<float>& out, size_t frames, int rate, double start, double length, int channel, Voice voice) {
  const size_t first = static_cast<size_t>(start * rate), count = static_cast<size_t>(length * rate);
  for (size_t k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / rate;
    const float s = static_cast<float>(voice(t));
    const size_t at = ((first + k) % frames) * 2;
    if (channel != 1) out[at] += s;
    if (channel != 0) out[at + 1] += s;
  }
}

/// One pass of TUNE, tiled to fill SECONDS.
SoundSamples Music(const Tune& tune, double seconds, int rate) {
  const size_t total = FramesOf(seconds, rate);
  const size_t bars = tune.bars.size();
  // Whole passes of the tune fill the clip, so the pass itself is the loop's unit.
  const double passes = std::max(1.0, std::round(seconds / (tune.barSeconds * static_cast<double>(bars))));
  const size_t frames = std::max<size_t>(1, total / static_cast<size_t>(passes));
  const double bar = static_cast<double>(frames) / rate / static_cast<double>(bars);
  std::vector<float> pass(frames * 2, 0.0f);
  for (size_t b = 0; b < bars; ++b) {
    const auto& chord = tune.bars[b];
    const double at = static_cast<double>(b) * bar;
    for (int beat = 0; beat < 4; beat += 2) {
      const double f = Hz(chord[0] - 24);
      AddNote(pass, frames, rate, at + beat * bar / 4.0, bar / 2.0, 2, [&](double t) {
        return 0.5 * (std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2.0 * f * t)) * std::exp(-3.0 * t) *
               std::min(1.0, t * 200.0);
      });
    }
    for (int v = 1; v < 4; ++v) {
      const double f = Hz(chord[v]);
      AddNote(pass, frames, rate, at, bar * 1.3, v % 2, [&](double t) {
        double s = 0.0;
        for (int h = 1; h <= 4; ++h) s += std::sin(kTwoPi * f * h * t * (1.0 + 0.0015 * v)) / (h * h);
        const double env = std::min(1.0, t / (0.3 * bar)) * std::max(0.0, 1.0 - std::max(0.0, t - bar) / (0.3 * bar));
        return tune.padLevel * s * env;
      });
    }
    for (int p = 0; p < tune.picks; ++p) {
      const int pattern[] = {0, 1, 2, 3, 2, 1};
      const int tone = pattern[p % 6];
      const double f = Hz(tone == 0 ? chord[0] + 12 : chord[tone] + 12);
      AddNote(pass, frames, rate, at + p * bar / tune.picks, bar / tune.picks * 2.0, p % 2, [&](double t) {
        // A soft pluck: the first partials of a triangle, no edge to alias.
        const double pluck = std::sin(kTwoPi * f * t) - std::sin(3.0 * kTwoPi * f * t) / 9.0;
        return tune.arpLevel * pluck * std::exp(-6.0 * t) * std::min(1.0, t * 400.0);
      });
    }
  }
  Normalize(pass, 0.55f);
  std::vector<float> out(total * 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = pass[i % pass.size()];
  return {2, std::move(out)};
}

/// The menu: an easy-going major loop, I-V-vi-IV in C, at a walking pace.
const Tune kMenuTune{{{48, 64, 67, 72}, {43, 62, 67, 71}, {45, 64, 69, 72}, {41, 65, 69, 72}}, 2.2, 8, 0.35f, 0.6f};
/// The end screen: slower and wider, a lift from F to G resolving home, a touch wistful.
const Tune kEndingTune{{{41, 65, 69, 72},
                        {43, 62, 67, 71},
                        {45, 60, 64, 69},
                        {40, 59, 64, 67},
                        {38, 62, 65, 69},
                        {43, 62, 65, 71},
                        {48, 64, 67, 72},
                        {48, 64, 67, 72}},
                       2.6,
                       6,
                       0.45f,
                       0.45f};

}  // namespace

void InstallSounds(engine::Engine& engine) {
  auto* clips = engine.GetService<engine::AudioClips>();
  if (!clips) return;
  clips->SetSound(std::string(kEngineClip), EngineRumble);
  clips->SetSound(std::string(kEngineNoteClip), EngineNote);
  clips->SetSound(std::string(kEngineStartClip), EngineStart);
  clips->SetSound(std::string(kSirenClip), Siren);
  clips->SetSound(std::string(kCheckpointClip), Chime);
  for (const char* door : {"LidOpen", "ShedDoorOpen"}) clips->SetSound(door, DoorOpen);
  for (const char* door : {"LidClose", "ShedDoorClose"}) clips->SetSound(door, DoorClose);
  for (const RollVoice& voice : kRollVoices)
    clips->SetSound(std::string(voice.clip), [&voice](double s, int rate) { return Rolling(voice, s, rate); });
  clips->SetSoundAhead(std::string(kMenuMusicClip), kMenuMusicSeconds,
                       [](double s, int rate) { return Music(kMenuTune, s, rate); });
  clips->SetSound(std::string(kEndingMusicClip), [](double s, int rate) { return Music(kEndingTune, s, rate); });
  InstallFrontSounds(engine);
}

}  // namespace game
