// The game's sounds as heard: made samples, and OpenAL Soft's mixer rendered into memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "game/content/Sounds.h"
#include "game/content/Surfaces.h"

namespace {

using engine::AudioSource;
using engine::OpenAlBackend;
constexpr int kRate = OpenAlBackend::kSampleRate;

/// Left plus right of an interleaved stereo render.
std::vector<float> Mono(const std::vector<float>& stereo) {
  // The two channels are added and not averaged, so a sound that is equal on both sides comes out
  // twice as loud. The tests therefore compare ratios, frequencies or silence, not absolute levels
  // from a single ear.
  std::vector<float> mono(stereo.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i] + stereo[2 * i + 1];
  return mono;
}

/// Power of SAMPLES at HZ (Goertzel).
double PowerAt(const std::vector<float>& samples, double hz) {
  // The filter is tuned to one frequency: w is the angle the tone advances per sample, and c is
  // the only factor the recurrence needs. This avoids a full Fourier transform when only a narrow
  // band is of interest.
  const double w = 2.0 * std::numbers::pi * hz / kRate, c = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (float x : samples) {
    const double s0 = x + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The power follows from the last two filter states alone. It is not divided by the number of
  // samples, so results can only be compared over the same block, as Peak does.
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

/// The strongest frequency of SAMPLES between LOW and HIGH Hz, to a quarter hertz.
double Peak(const std::vector<float>& samples, double low, double high) {
  // Starting below zero lets the first frequency win even in silence, so the result lies within
  // the range. On a tie the lower frequency stays. Each step runs over all the samples: 20 to 200
  // Hz takes 721 passes.
  double best = low, bestPower = -1.0;
  for (double hz = low; hz <= high; hz += 0.25) {
    const double p = PowerAt(samples, hz);
    if (p > bestPower) bestPower = p, best = hz;
  }
  return best;
}

double Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float x : samples) sum += static_cast<double>(x) * x;
  // An empty render counts as silence instead of dividing by zero.
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// An engine whose sound is OpenAL Soft's loopback device, with the game's sounds and a
/// listener standing where the sources are.
class Loopback : public ::testing::Test {
 protected:
  // The order matters: the sounds are installed after the audio state and before any test asks for
  // a clip by name.
  void SetUp() override {
    std::string error;
    auto made = OpenAlBackend::OpenLoopback(engine, error);
    ASSERT_TRUE(made) << error;
    // The plain pointer is taken before ownership moves into the audio state; afterwards made is
    // empty. The tests need it to render and to count voices.
    backend = made.get();
    state = std::make_unique<engine::AudioState>(engine::InstallAudioState(engine, std::move(made)));
    game::InstallSounds(engine);
    ears = &engine.CreateObject("Ears").AddComponent<engine::AudioListener>();
  }

  // Creates a source on an object of its own, with playOnAwake off so that nothing sounds until a
  // test calls Play.
  AudioSource& Source(std::string_view clip, double seconds, bool loop) {
    auto& s = engine.CreateObject(std::string(clip)).AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.loop = loop;
    s.clip = engine::ClipNamed(engine, clip, seconds);
    return s;
  }

  /// Applies what the sources said, then mixes SECONDS into memory.
  std::vector<float> Hear(double seconds) {
    // Without this step, changes made to the sources since the last call would not reach the
    // mixer. Hear(0.0) uses it to apply changes without moving time on.
    backend->Update();
    return Mono(backend->Render(static_cast<int>(seconds * kRate)));
  }

  // Declared first and so destroyed last: members go in reverse order, which ends the audio state
  // before the engine it was installed in.
  engine::Engine engine;
  OpenAlBackend* backend = nullptr;
  std::unique_ptr<engine::AudioState> state;
  engine::AudioListener* ears = nullptr;
};

TEST_F(Loopback, TheEngineToneRisesWithThePitchTheVehicleSets) {
  AudioSource& quad = Source(game::kEngineNoteClip, 2.0, true);
  quad.Play();
  double last = 0.0;
  for (float pitch : {0.5f, 0.75f, 1.0f, 1.5f, 2.0f}) {
    quad.SetPitch(pitch);
    // This stretch is thrown away so that the glide does not smear the measurement that follows.
    Hear(0.1);  // OpenAL Soft glides to a new pitch over a few milliseconds
    const double peak = Peak(Hear(1.0), 20.0, 200.0);
    std::printf("engine pitch %.2f: strongest tone %.2f Hz\n", pitch, peak);
    // The tone must scale with the pitch: at 0.5 it should lie at half of kEngineToneHz and at 2.0
    // at twice that, within 1 Hz. One second of sound is long enough to tell tones about 1 Hz
    // apart.
    EXPECT_NEAR(peak, game::kEngineToneHz * pitch, 1.0) << "at pitch " << pitch;
    EXPECT_GT(peak, last);
    last = peak;
  }
}

TEST_F(Loopback, ARestartOfAPlayingSourceIsHeardAndOneShotsRunOut) {
  AudioSource& siren = Source(game::kSirenClip, 2.0, false);
  siren.Play();
  Hear(1.0);
  EXPECT_NEAR(backend->PlaybackPosition(siren), 1.0, 0.05);
  siren.Play();
  // Renders nothing but passes the second Play on, so the position read next is that of the
  // restart.
  Hear(0.0);
  EXPECT_LT(backend->PlaybackPosition(siren), 0.05) << "a second Play starts the siren over";

  siren.PlayOneShot(engine::ClipNamed(engine, game::kCheckpointClip, 0.6));
  Hear(0.1);
  EXPECT_EQ(backend->VoicesPlaying(), 2);
  // The chime has now had 0.8 s, more than its 0.6 s, while the siren is only 0.8 s into its 2 s
  // and still holds a voice.
  Hear(0.7);
  EXPECT_EQ(backend->VoicesPlaying(), 1) << "the chime ran out and its voice is gone";
  siren.Pause();
  siren.PlayOneShot(engine::ClipNamed(engine, game::kCheckpointClip, 0.6));
  Hear(0.1);
  EXPECT_EQ(backend->VoicesPlaying(), 0) << "a one-shot started under a pause waits with the clip";
  siren.UnPause();
  Hear(0.1);
  EXPECT_EQ(backend->VoicesPlaying(), 2);
  // Both sounds have time left here, the chime about 0.5 s and the siren over a second, so the
  // silence can only come from Stop, which ends one-shots too.
  siren.Stop();
  EXPECT_EQ(Rms(Hear(0.2)), 0.0);
}

TEST_F(Loopback, OverallVolumeTimeScaleAndListenerShapeWhatIsHeard) {
  AudioSource& quad = Source(game::kEngineClip, 2.0, true);
  quad.Play();
  Hear(0.1);
  // The reference for the ratios below, which makes the test independent of how loud the clip
  // itself is. The assertion after it rules out dividing by a near-silent level.
  const double full = Rms(Hear(0.5));
  ASSERT_GT(full, 0.01);
  state->output.SetVolume(0.5f);
  Hear(0.1);
  EXPECT_NEAR(Rms(Hear(0.5)) / full, 0.5, 0.02) << "the overall volume scales everything";
  // The two volumes multiply: 0.5 overall times 0.5 on the source leaves 0.25 of the reference.
  quad.SetVolume(0.5f);
  Hear(0.1);
  EXPECT_NEAR(Rms(Hear(0.5)) / full, 0.25, 0.02) << "the source's volume sits on top";

  engine.GetTime().SetTimeScale(0.0);
  Hear(0.1);
  // Read after a short render, so the stopped time scale has already reached the mixer and the
  // position must not move at all from here on.
  const double held = backend->PlaybackPosition(quad);
  Hear(0.5);
  EXPECT_DOUBLE_EQ(backend->PlaybackPosition(quad), held) << "a paused game holds its sounds";
  // Time has to run again before the next check, or the silence there could be due to the pause
  // and not to the missing listener.
  engine.GetTime().SetTimeScale(1.0);

  ears->SetEnabled(false);
  Hear(0.1);
  EXPECT_EQ(Rms(Hear(0.2)), 0.0) << "without a listener nothing is heard";
}

// A name that no sound was made for must not break a source: it can be played, even twice, and the
// log says why nothing is heard.
TEST_F(Loopback, AClipWithoutASoundPlaysSilentWithOneInfoLine) {
  AudioSource& horn = Source("Horn", 1.0, false);
  horn.Play();
  horn.Play();
  EXPECT_EQ(Rms(Hear(0.2)), 0.0);
  EXPECT_TRUE(engine.GetLog().Contains("Audio clip \"Horn\" has no sound made for it; it plays silent."));
}

TEST(GameSounds, EveryClipIsMadeAudibleWithinRangeAndLoopsJoin) {
  // No loopback device is opened here; the samples are made directly from the clips and checked as
  // numbers.
  engine::Engine e;
  engine::AudioClips& clips = engine::InstallAudioState(e).clips;
  game::InstallSounds(e);
  struct Case {
    std::string_view name;
    double seconds;
    int channels;
    bool loops;
  };
  std::vector<Case> cases = {
      {game::kEngineClip, 2.0, 1, true},       {game::kEngineNoteClip, 2.0, 1, true},
      {game::kEngineStartClip, 2.3, 1, false}, {game::kSirenClip, 2.0, 1, true},
      {game::kCheckpointClip, 0.6, 1, false},  {"LidOpen", 0.6, 1, false},
      {"ShedDoorClose", 0.5, 1, false},        {game::kMenuMusicClip, 20.0, 2, true},
      {game::kEndingMusicClip, 60.0, 2, true},
  };
  // The rolling sounds come from a list, so a new one is checked without adding a row, provided it
  // is a mono loop of 1.5 s.
  for (std::string_view roll : game::RollClips()) cases.push_back({roll, 1.5, 1, true});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    auto clip = clips.Declare(std::string(c.name), c.seconds);
    ASSERT_TRUE(clip);
    auto sound = clips.MakeSound(*clip, kRate);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, c.channels);
    // Samples of all channels lie in one interleaved array, so the length in seconds is the count
    // divided by the channels and then by the rate.
    EXPECT_NEAR(static_cast<double>(sound->samples.size()) / c.channels / kRate, c.seconds, 0.01);
    float loudest = 0.0f;
    for (float s : sound->samples) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.3f);
    EXPECT_LE(loudest, 1.0f);
    const auto& s = sound->samples;
    // Across the seam a loop steps no further than between any two neighbouring samples.
    float step = 0.0f;
    // Each sample is compared with the one a whole frame earlier, so in stereo left is set against
    // left: index 2 against 0, 3 against 1.
    for (size_t i = static_cast<size_t>(c.channels); i < s.size(); ++i)
      step = std::max(step, std::abs(s[i] - s[i - c.channels]));
    // The jump from the last frame back to the first, taken on the first channel: in stereo, index
    // 0 against size - 2.
    const float seam = std::abs(s.front() - s[s.size() - static_cast<size_t>(c.channels)]);
    if (c.loops)
      EXPECT_LE(seam, step);
    else
      EXPECT_LT(std::abs(s.back()), 0.01f) << "a one-shot fades out instead of clicking";
  }
}

TEST(GameSounds, EachMusicClipIsOnePassOfItsTuneAsItWasHeardOverTheLongerClip) {
  engine::Engine e;
  engine::AudioClips& clips = engine::InstallAudioState(e).clips;
  game::InstallSounds(e);
  constexpr int kLowRate = 8000;  // the same tune at any rate; fewer samples to compare
  const struct {
    std::string_view name;
    double seconds;  ///< the clip as the scene declares it
    double longer;   ///< the clip of several passes it replaced
  } cases[] = {{game::kMenuMusicClip, game::kMenuMusicSeconds, 90.0}, {game::kEndingMusicClip, 20.0, 60.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const auto pass = clips.MakeSound(engine::AudioClip{std::string(c.name), c.seconds}, kLowRate);
    const auto whole = clips.MakeSound(engine::AudioClip{std::string(c.name), c.longer}, kLowRate);
    ASSERT_TRUE(pass && whole);
    // Needed by std::equal below, which reads as many samples from the longer clip as the shorter
    // one has and would run past its end otherwise.
    ASSERT_LT(pass->samples.size(), whole->samples.size());
    EXPECT_TRUE(std::equal(pass->samples.begin(), pass->samples.end(), whole->samples.begin()))
        << "the short clip's loop sounds as the longer one did";
    // A remainder of 0 means the longer clip ends exactly where a pass ends: 60 s of ending music
    // hold three passes of 20 s.
    EXPECT_EQ(whole->samples.size() % pass->samples.size(), 0u) << "the longer clip held whole passes";
  }
}

}  // namespace
