// The audio seam: who registers with the backend and when, and the commands a source sends.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioClipHandle;
using engine::AudioCommand;
using engine::AudioListener;
using engine::AudioSource;

/// Writes what reaches it as lines: "+Quad", "-Quad", "Quad Play 1 Engine", "ears +Cam"; says it
/// plays at RATE frames per second (0: it makes no sound).
class RecordingBackend final : public AudioBackend {
 public:
  // LINES is held by reference because the backend itself is moved into the audio state; the test
  // keeps the vector and reads from it what the backend wrote.
  explicit RecordingBackend(std::vector<std::string>& lines, int rate = 0) : lines_(lines), rate_(rate) {}
  void AddSource(AudioSource& s) override { lines_.push_back("+" + s.Owner().Name()); }
  void RemoveSource(AudioSource& s) override { lines_.push_back("-" + s.Owner().Name()); }
  // Builds one line per command: owner's name, kind, generation, then the clip's name when there
  // is one. A command without a clip ends at its number, as in "Quad Stop 6".
  void Send(AudioSource& s, const AudioCommand& c) override {
    // The names are indexed by the enumerator's value, so they must stay in the order of
    // AudioCommand::Kind; a new or moved kind needs the same change here.
    static const char* kinds[] = {"Play", "Stop", "Pause", "UnPause", "OneShot"};
    std::string line = s.Owner().Name() + " " + kinds[static_cast<int>(c.kind)] + " " + std::to_string(c.generation);
    if (c.clip) line += " " + c.clip->name;
    // Four characters keep two decimals: 0.5 becomes "0.500000" and is cut to "0.50".
    if (c.kind == AudioCommand::Kind::OneShot) line += " x" + std::to_string(c.volumeScale).substr(0, 4);
    lines_.push_back(line);
  }
  void AddListener(AudioListener& l) override { lines_.push_back("ears +" + l.Owner().Name()); }
  void RemoveListener(AudioListener& l) override { lines_.push_back("ears -" + l.Owner().Name()); }
  void Update() override { lines_.push_back("update"); }
  int SampleRate() const override { return rate_; }

 private:
  std::vector<std::string>& lines_;
  int rate_;
};

AudioClipHandle Clip(const char* name, double length) {
  return std::make_shared<const AudioClip>(AudioClip{name, length});
}

// Installs the recording backend in the fixture's engine, so each test reads its audio traffic as
// text. Expected lists hold only what came after the previous Take().
class AudioSeam : public test_support::EngineTest {
 protected:
  AudioSeam() { engine::InstallAudioState(engine, std::make_unique<RecordingBackend>(lines)); }

  /// The lines since the last call.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
};

// The source sits on a child of the object being switched, so the test covers activity inherited
// from a parent as well as the component's own switch.
TEST_F(AudioSeam, SourcesAndListenersRegisterOnlyWhileEnabledAndActive) {
  auto& parent = engine.CreateObject("Quad");
  auto& source = engine.CreateObject("Horn", &parent).AddComponent<AudioSource>();
  source.playOnAwake = false;
  auto& ears = engine.CreateObject("Cam").AddComponent<AudioListener>();
  // Both are registered already though no frame has run: adding a component to a live object
  // registers it at once.
  EXPECT_EQ(Take(), (std::vector<std::string>{"+Horn", "ears +Cam"}));

  // Only the first of these three calls changes whether the source is live: the parent going
  // inactive removes it, disabling it then changes nothing more, and the parent's return finds it
  // disabled.
  parent.SetActive(false);
  source.SetEnabled(false);
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"-Horn"}))
      << "an inactive parent takes the source out; a disabled one stays out when the parent comes back";
  source.SetEnabled(true);
  ears.SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"+Horn", "ears -Cam"}));

  // Horn leaves with its parent. The frame is run before the lines are taken, so an "update" sent
  // by the engine's own frame would show up here too.
  engine.Destroy(parent);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"-Horn"})) << "a destroyed source leaves; no frame call from the engine";
  engine::UpdateAudio(engine);
  EXPECT_EQ(Take(), (std::vector<std::string>{"update"}));
}

// Each command sent takes the next generation number, so the numbers also prove that an ignored
// call used none up.
TEST_F(AudioSeam, PlaybackReachesTheBackendAsNumberedCommands) {
  auto& source = engine.CreateObject("Quad").AddComponent<AudioSource>();
  source.clip = Clip("Engine", 2.0);
  source.loop = true;
  // Drops the "+Quad" line, so that the next list holds playback commands only.
  Take();
  source.Play();
  source.Play();
  source.PlayOneShot(Clip("Chime", 0.5), 0.5f);
  // A null clip sends nothing and takes no number: the one-shot before it is 3 and the pause after
  // it is 4.
  source.PlayOneShot(nullptr);
  source.Pause();
  source.Pause();
  source.UnPause();
  source.Stop();
  source.Stop();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Quad Play 1 Engine", "Quad Play 2 Engine", "Quad OneShot 3 Chime x0.50",
                                              "Quad Pause 4", "Quad UnPause 5", "Quad Stop 6"}))
      << "a restart is a command of its own; calls that change nothing send nothing";
  // The source reports the number of its last command, 6 after nine calls of which three were
  // ignored.
  EXPECT_EQ(source.Generation(), 6u);

  // The numbering runs on from 6. Play is 7 and disabling sends Stop 8 before "-Quad", while the
  // backend still has the source; enabling sends "+Quad" before Play 9, so the backend knows the
  // source before it is told to play.
  source.playOnAwake = true;
  source.Play();
  source.SetEnabled(false);
  source.Play();
  source.SetEnabled(true);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"Quad Play 7 Engine", "Quad Stop 8", "-Quad", "+Quad", "Quad Play 9 Engine"}))
      << "switching off stops before leaving; a switched-off source sends nothing; play on awake follows registration";
}

TEST(AudioSeamInstall, HeadlessGetsTheSilentBackendAndSoundsAreMadeOnlyWhenAsked) {
  engine::Engine e;
  engine::AudioState state = engine::InstallAudioState(e);
  EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&state.backend), nullptr);
  // The state's reference and the engine's service are one object, so either way leads to the same
  // backend.
  EXPECT_EQ(e.GetService<AudioBackend>(), &state.backend);

  int made = 0;
  // The maker is only stored here; it counts its runs in MADE, which shows when samples are really
  // produced.
  state.clips.SetSound("Chime", [&](double seconds, int rate) {
    ++made;
    return engine::SoundSamples{1, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f)};
  });
  AudioClipHandle chime = state.clips.Declare("Chime", 0.5);
  AudioClipHandle horn = state.clips.Declare("Horn", 1.0);
  EXPECT_EQ(made, 0) << "declaring costs no samples";
  // The maker gets the clip's declared length and the rate asked for: 0.5 s at 8000 gives 4000
  // samples.
  auto sound = state.clips.MakeSound(*chime, 8000);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples.size(), 4000u) << "the maker fills the declared length";
  EXPECT_FALSE(state.clips.MakeSound(*horn, 8000)) << "a clip without a maker has no sound";
}

TEST(AudioSeamInstall, MusicSetToBeMadeAheadIsMadeOnAWorkerOnceABackendPlaysAndTakenOnce) {
  engine::Engine e;
  std::vector<std::string> lines;
  engine::AudioState state = engine::InstallAudioState(e, std::make_unique<RecordingBackend>(lines, 8000));
  // Atomic because the maker may write these on a worker while the test's thread reads them.
  std::atomic<int> made = 0;
  std::atomic<bool> onAWorker = false;
  const std::thread::id main = std::this_thread::get_id();
  // Gives two values per frame, so 2 s at 8000 makes 2 * 8000 * 2 = 32000 samples.
  auto maker = [&](double seconds, int rate) {
    ++made;
    if (std::this_thread::get_id() != main) onAWorker = true;
    return engine::SoundSamples{2, std::vector<float>(static_cast<size_t>(seconds * rate) * 2, 0.5f)};
  };
  // The backend gave its rate as it was installed: the sound starts as soon as it is set.
  state.clips.SetSoundAhead("Music", 2.0, maker);
  AudioClipHandle music = state.clips.Declare("Music", 2.0);
  // Hands over the sound made ahead; MADE staying at 1 shows that asking for it did not run the
  // maker a second time.
  auto first = state.clips.MakeSound(*music, 8000);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->samples.size(), 32000u);
  EXPECT_TRUE(onAWorker) << "the sound made ahead comes from a worker";
  EXPECT_EQ(made, 1);

  struct Case {
    const char* name;
    double seconds;
    int rate;
    std::size_t samples;
  };
  // The sound made ahead is gone after the first request, so even the same length and rate run the
  // maker again. The second row gives 2 * 4000 * 2 = 16000 samples.
  const Case cases[] = {
      {"asked again, made anew", 2.0, 8000, 32000u},
      {"another rate", 2.0, 4000, 16000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since the sound made ahead has already set it.
    onAWorker = false;
    auto sound = state.clips.MakeSound(AudioClip{"Music", c.seconds}, c.rate);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples.size(), c.samples);
    EXPECT_FALSE(onAWorker) << "made now, on the caller's thread";
  }
  // One run on the worker and one for each of the two cases.
  EXPECT_EQ(made, 3);

  // A clip declared longer than made ahead is made for its own length.
  engine::AudioClips later(e.GetLog());
  // This set of clips stands apart from any backend, so it has no rate yet and can only keep the
  // maker until MakeAhead names one.
  later.SetSoundAhead("Music", 2.0, maker);
  EXPECT_EQ(made, 3) << "nothing is made before a backend gives its rate";
  later.MakeAhead(8000);
  // 3 s needs 3 * 8000 * 2 = 48000 samples; the 2 s sound made ahead would hold only 32000, so it
  // cannot serve this clip.
  auto longer = later.MakeSound(AudioClip{"Music", 3.0}, 8000);
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->samples.size(), 48000u);
}

}  // namespace
