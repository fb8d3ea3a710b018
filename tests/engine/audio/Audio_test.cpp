// Audio state: clips by name, clamps, playback over frames, one-shots and play on awake.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioClipHandle;
using engine::AudioClips;
using engine::AudioOutput;
using engine::AudioSource;
using engine::Engine;

// The name is the same for every clip, since these tests look only at lengths and positions.
AudioClipHandle Clip(double length) { return std::make_shared<const AudioClip>(AudioClip{"clip", length}); }

// A refused declaration or a failed load gives a null handle and an error in the log, rather than
// an exception.
TEST(AudioClips, LoadsDeclaredClipsAndRejectsBadDataWithAnError) {
  Engine e;
  // The returned state is a temporary, but its clips are a reference to the engine's own service,
  // so this reference stays good while the engine lives.
  AudioClips& clips = engine::InstallAudioState(e).clips;
  ASSERT_EQ(&clips, e.GetService<AudioClips>()) << "behaviours reach the clips as a service";
  ASSERT_TRUE(clips.Declare("Engine", 2.5));
  AudioClipHandle loaded = clips.Load("Engine");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "Engine");
  EXPECT_DOUBLE_EQ(loaded->length, 2.5);

  EXPECT_FALSE(clips.Load("Horn"));
  EXPECT_TRUE(e.GetLog().ContainsError("Audio clip \"Horn\" is not declared."));

  // The last row depends on "Engine" having been declared above with 2.5 s. NaN and infinity have
  // rows of their own because a plain test for a length of zero or less would let both through.
  const struct {
    const char* name;
    double length;
    const char* error;
  } bad[] = {
      {"", 1.0, "Audio clip without a name cannot be declared."},
      {"Silence", 0.0, "Audio clip \"Silence\" needs a length above 0 seconds, found 0."},
      {"Backwards", -1.0, "Audio clip \"Backwards\" needs a length above 0 seconds, found -1."},
      {"Broken", std::nan(""), "Audio clip \"Broken\" needs a length above 0 seconds, found nan."},
      {"Endless", std::numeric_limits<double>::infinity(),
       "Audio clip \"Endless\" needs a length above 0 seconds, found inf."},
      {"Engine", 9.0, "Audio clip \"Engine\" is declared twice; the first declaration stays."},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.error);
    EXPECT_FALSE(clips.Declare(c.name, c.length));
    EXPECT_TRUE(e.GetLog().ContainsError(c.error));
  }
  // A rejected clip leaves no entry behind, and the refused 9.0 s declaration has not changed the
  // first one's length.
  EXPECT_FALSE(clips.Has("Silence"));
  EXPECT_DOUBLE_EQ(clips.Load("Engine")->length, 2.5);
}

TEST(AudioValues, VolumesAndPitchAreClamped) {
  // One row per clamped value: its range and a function that sets it on a new object and reads
  // back what was kept.
  struct Setter {
    const char* name;
    float low, high;
    std::function<float(Engine&, float)> setAndRead;
  };
  const Setter setters[] = {
      {"source volume", 0.0f, 1.0f,
       [](Engine& e, float v) {
         auto& s = e.CreateObject("Horn").AddComponent<AudioSource>();
         s.SetVolume(v);
         return s.Volume();
       }},
      {"source pitch", 0.0f, 3.0f,
       [](Engine& e, float v) {
         auto& s = e.CreateObject("Horn").AddComponent<AudioSource>();
         s.SetPitch(v);
         return s.Pitch();
       }},
      {"one-shot volume", 0.0f, 1.0f,
       [](Engine& e, float v) {
         auto& s = e.CreateObject("Horn").AddComponent<AudioSource>();
         s.PlayOneShot(Clip(1.0), v);
         // The clamp is read from the recorded one-shot, so it must happen when the shot starts;
         // at(0) throws if none was recorded.
         return s.OneShots().at(0).volumeScale;
       }},
      {"overall volume", 0.0f, 1.0f,
       [](Engine&, float v) {
         AudioOutput output;
         output.SetVolume(v);
         return output.Volume();
       }},
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The inputs are built from each setter's own limits: for pitch, 3 stays 3 and both 5 and
  // infinity become 3. 0.4 lies inside both ranges, so it must come back unchanged.
  for (const Setter& s : setters) {
    const struct {
      float set, expected;
    } cases[] = {{-0.5f, s.low}, {-inf, s.low}, {0.4f, 0.4f}, {s.high, s.high}, {s.high + 2.0f, s.high}, {inf, s.high}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << s.name << " set to " << c.set);
      // A new engine for each case keeps objects from earlier cases out of it.
      Engine e;
      EXPECT_FLOAT_EQ(s.setAndRead(e, c.set), c.expected);
    }
  }
}

class AudioPlayback : public test_support::EngineTest {
 protected:
  /// A live source, made between frames, with playOnAwake off so each test starts it itself.
  AudioSource& Source(const char* name = "Quad") {
    auto& s = engine.CreateObject(name).AddComponent<AudioSource>();
    s.playOnAwake = false;
    return s;
  }
};

// Position grows each frame by frame time * time scale * pitch, or without the time scale when the
// source ignores it. A clip that reaches its end goes back to position 0.
TEST_F(AudioPlayback, PositionFollowsTimeAndPitchAndAClipEndsOrWraps) {
  // Frames of 0.1 s over a 0.35 s clip: the fourth frame passes its end.
  const struct {
    const char* what;
    float pitch;
    bool loop;
    double timeScale;
    bool ignoreTimeScale;
    int frames;
    bool playing;
    // Some rows worked out: the loop reaches 0.4 s and wraps to 0.4 - 0.35 = 0.05; pitch 2 passes
    // the end in two frames of 0.2 s; half time scale needs six frames of 0.05 s to reach 0.3.
    double position;
  } cases[] = {
      {"before the end", 1.0f, false, 1.0, false, 3, true, 0.3},
      {"a clip that reaches its end stops", 1.0f, false, 1.0, false, 4, false, 0.0},
      {"a looping clip wraps", 1.0f, true, 1.0, false, 4, true, 0.05},
      {"pitch 2 plays twice as fast", 2.0f, false, 1.0, false, 2, false, 0.0},
      {"pitch 0 holds still", 0.0f, false, 1.0, false, 10, true, 0.0},
      {"half time scale halves the pace", 1.0f, false, 0.5, false, 6, true, 0.3},
      {"a paused game holds its sounds", 1.0f, false, 0.0, false, 10, true, 0.0},
      {"an unscaled source plays through a pause", 1.0f, false, 0.0, true, 3, true, 0.3},
      {"an unscaled source ignores slow motion", 1.0f, false, 0.5, true, 4, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& s = Source();
    s.clip = Clip(0.35);
    s.loop = c.loop;
    s.ignoreTimeScale = c.ignoreTimeScale;
    s.SetPitch(c.pitch);
    // All cases share the fixture's engine, so the scale is set in every one; otherwise a row
    // would run at the scale of the row before.
    engine.GetTime().SetTimeScale(c.timeScale);
    s.Play();
    Frames(c.frames, 0.1);
    EXPECT_EQ(s.IsPlaying(), c.playing);
    // A tolerance is needed because repeated sums of 0.1 are not exact in binary floating point.
    EXPECT_NEAR(s.PlaybackPosition(), c.position, 1e-9);
    engine.Destroy(s.Owner());
  }
}

// Pausing keeps the position and UnPause goes on from it, while Play drops it and starts from 0.
TEST_F(AudioPlayback, PauseHoldsThePlaceAndPlayRestarts) {
  AudioSource& s = Source();
  s.clip = Clip(10.0);
  s.Play();
  Frames(2, 0.1);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(s.IsPaused());
  // Five frames pass while paused, yet the position stays at the 0.2 s reached before; the one
  // frame after UnPause brings it to 0.3.
  Frames(5, 0.1);
  EXPECT_NEAR(s.PlaybackPosition(), 0.2, 1e-9);
  s.UnPause();
  Frames(1, 0.1);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.PlaybackPosition(), 0.3, 1e-9);
  s.Play();
  EXPECT_DOUBLE_EQ(s.PlaybackPosition(), 0.0);

  // Stopping a paused source must clear the pause too, or it would still report itself as paused.
  s.Pause();
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_FALSE(s.IsPaused());
  s.clip = nullptr;
  s.Play();
  EXPECT_FALSE(s.IsPlaying()) << "a source without a clip plays nothing";
}

// OneShotCount() is a running total of shots started, while OneShots() holds those still sounding,
// so the two part as soon as a shot ends.
TEST_F(AudioPlayback, OneShotsAreCountedPlayOverTheClipAndRunOut) {
  AudioSource& s = Source();
  s.clip = Clip(10.0);
  s.loop = true;
  s.Play();
  s.PlayOneShot(Clip(0.25), 0.5f);
  s.PlayOneShot(Clip(0.45));
  s.PlayOneShot(nullptr);
  EXPECT_EQ(s.OneShotCount(), 2) << "a one-shot without a clip plays nothing and is not counted";
  ASSERT_EQ(s.OneShots().size(), 2u);
  EXPECT_FLOAT_EQ(s.OneShots()[0].volumeScale, 0.5f);

  // 0.3 s is past the end of the 0.25 s shot but not of the 0.45 s one, which moves to the front
  // of the list.
  Frames(3, 0.1);
  ASSERT_EQ(s.OneShots().size(), 1u) << "the 0.25 s shot has run out";
  EXPECT_NEAR(s.OneShots()[0].position, 0.3, 1e-9);
  EXPECT_TRUE(s.IsPlaying()) << "one-shots leave the clip alone";

  // Stop silences the new shot and the one still running from before, but the total stays at 3.
  s.PlayOneShot(Clip(0.25));
  s.Stop();
  EXPECT_TRUE(s.OneShots().empty());
  EXPECT_EQ(s.OneShotCount(), 3);

  s.SetEnabled(false);
  s.PlayOneShot(Clip(0.25));
  EXPECT_EQ(s.OneShotCount(), 3) << "a disabled source plays no one-shot";
}

// A clip that runs out by itself differs from Stop(), which also clears the one-shots. Two frames
// reach 0.2 s, past the 0.15 s clip but well inside the 1 s shot.
TEST_F(AudioPlayback, ClipEndingLeavesOneShotsSounding) {
  AudioSource& s = Source();
  s.clip = Clip(0.15);
  s.Play();
  s.PlayOneShot(Clip(1.0));
  Frames(2, 0.1);
  EXPECT_FALSE(s.IsPlaying());
  ASSERT_EQ(s.OneShots().size(), 1u);
  EXPECT_NEAR(s.OneShots()[0].position, 0.2, 1e-9);
}

TEST_F(AudioPlayback, PlayOnAwakeStartsWhenTheSourceBecomesActiveAndSwitchingOffStops) {
  AudioClipHandle music = Clip(60.0);
  // Filled in by the scene builder and used after it returns, to reach the three sources.
  AudioSource* onStage = nullptr;
  AudioSource* backstage = nullptr;
  AudioSource* quiet = nullptr;
  StartScene([&](Engine& e) {
    auto add = [&](const char* name, bool active, bool awake) {
      auto& object = e.CreateObject(name);
      auto& s = object.AddComponent<AudioSource>();
      s.clip = music;  // set after AddComponent: a scene build waits for it
      s.playOnAwake = awake;
      // Activity is set last, when the clip and the play on awake flag are already in place.
      object.SetActive(active);
      return &s;
    };
    onStage = add("Music", true, true);
    backstage = add("Crowd", false, true);
    quiet = add("Horn", true, false);
  });
  // Only the source that is both active and set to play on awake has started once the scene is up.
  EXPECT_TRUE(onStage->IsPlaying());
  EXPECT_FALSE(backstage->IsPlaying());
  EXPECT_FALSE(quiet->IsPlaying());

  // The refused Play is not what starts the source later: that comes from play on awake, when its
  // object turns active.
  backstage->Play();
  EXPECT_FALSE(backstage->IsPlaying()) << "an inactive source cannot play";
  backstage->Owner().SetActive(true);
  EXPECT_TRUE(backstage->IsPlaying());

  // Moves the music off 0 first, so that the zero positions below prove a reset and not a clip
  // that never advanced.
  Frames(6, 0.1);
  onStage->Owner().SetActive(false);
  EXPECT_FALSE(onStage->IsPlaying());
  EXPECT_DOUBLE_EQ(onStage->PlaybackPosition(), 0.0);
  onStage->Owner().SetActive(true);
  EXPECT_TRUE(onStage->IsPlaying());
  EXPECT_DOUBLE_EQ(onStage->PlaybackPosition(), 0.0) << "play on awake starts over";

  // Disabling ends playback for good here: the earlier Play is not taken up again on enabling.
  quiet->Play();
  quiet->SetEnabled(false);
  EXPECT_FALSE(quiet->IsPlaying());
  quiet->SetEnabled(true);
  EXPECT_FALSE(quiet->IsPlaying()) << "without play on awake, enabling does not start it";
}

}  // namespace
