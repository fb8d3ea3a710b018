// What the front end asks the audio backend to play: every scene's listener and music at the
// stored volume, a click for each button, coins when the balance rises, the result's fanfare or sting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/url/UrlOpener.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameModule.h"
#include "game/content/FrontSounds.h"
#include "game/content/Sounds.h"
#include "game/level/Player.h"
#include "game/profile/ProfileStore.h"
#include "support/RunScript.h"
#include "support/ScratchFolder.h"

namespace {

using ProfileKeys::BkMusic;
using ProfileKeys::FullSound;
using ProfileKeys::NewOne;

/// What reached the backend: listeners by object name, what each source was told to play, and
/// each registered source's volume at the last update.
struct Heard {
  // A name is held from AddListener until RemoveListener, so this shows who is listening now, not
  // who ever did.
  std::set<std::string> listeners;
  /// "OBJECT CLIP", in order: a Play of a clip or a one-shot of it
  std::vector<std::string> played;
  // Filled by Update alone, so a test has to run frames before it reads a volume. Entries stay
  // after their source is removed, and looking up a name never heard gives 0.
  std::map<std::string, float> volumes;

  // The whole line has to match, object and clip both, so the same clip played from another object
  // is not counted.
  int Count(const std::string& line) const { return static_cast<int>(std::count(played.begin(), played.end(), line)); }
};

// Stands in for a real audio device: the engine's calls are turned into entries in the Heard that
// the tests read, and no sound is made.
class RecordingBackend final : public engine::AudioBackend {
 public:
  explicit RecordingBackend(Heard& heard) : heard_(heard) {}
  void AddSource(engine::AudioSource& s) override { sources_.insert(&s); }
  void RemoveSource(engine::AudioSource& s) override { sources_.erase(&s); }
  void Send(engine::AudioSource& s, const engine::AudioCommand& c) override {
    // Commands without a clip, or of a kind other than Play and OneShot, leave no trace in the
    // played list.
    if (c.clip && (c.kind == engine::AudioCommand::Kind::Play || c.kind == engine::AudioCommand::Kind::OneShot))
      heard_.played.push_back(s.Owner().Name() + " " + c.clip->name);
  }
  void AddListener(engine::AudioListener& l) override { heard_.listeners.insert(l.Owner().Name()); }
  void RemoveListener(engine::AudioListener& l) override { heard_.listeners.erase(l.Owner().Name()); }
  void Update() override {
    // Volumes are read from the live sources at each update, so a change of setting shows up here
    // after the next frame without any command being sent.
    for (const engine::AudioSource* s : sources_) heard_.volumes[s->Owner().Name()] = s->Volume();
  }

 private:
  Heard& heard_;
  std::set<engine::AudioSource*> sources_;
};

class FrontSounds : public ::testing::Test {
 protected:
  FrontSounds() {
    auto services = engine::DesktopServices(engine, {folder.path(), {}});
    auto* host = std::get_if<engine::HostServices>(&services);
    EXPECT_TRUE(host);
    // The recorder has to take the audio slot before InstallServices, which takes over the whole
    // set of services by move.
    host->audio = std::make_unique<RecordingBackend>(heard);
    engine::InstallServices(engine, std::move(*host));
    game::RegisterGame(engine);
    game::AddAllScenarioCommands(runner.Commands());
  }
  // Each call wraps the engine's own store, so a test reads what the game or a script has just
  // written there.
  ProfileStore Profile() { return ProfileStore(engine.GetStore()); }
  /// A later run's profile: the settings have stored both volumes.
  void StoreVolumes(float music, float sound) {
    // With NewOne at 1 the stored volumes are the ones heard. The first-launch test leaves it
    // unset and gets 0.25 and 0.5 instead.
    Profile().SetInt(NewOne, 1);
    Profile().SetFloat(BkMusic, music);
    Profile().SetFloat(FullSound, sound);
  }
  void Start(std::string_view scene) { ASSERT_TRUE(game::StartGame(engine, scene)); }
  // A failed ASSERT leaves only this helper, not the test that called it; the script's output is
  // added to the message to show how far it got.
  void Script(const std::string& text) {
    std::ostringstream out;
    const auto outcome = test_support::RunScript(engine, runner, text, out);
    ASSERT_EQ(outcome.ExitCode(), 0) << outcome.message << "\n" << out.str();
  }
  // The overall volume belongs to the engine's output and is separate from the volume of each
  // source.
  float Overall() { return engine.GetService<engine::AudioOutput>()->Volume(); }

  test_support::ScratchFolder folder;
  engine::Engine engine;
  engine::ScenarioRunner runner;
  Heard heard;
};

TEST_F(FrontSounds, EachSceneHasItsListenerAndPlaysItsMusicAtTheStoredVolume) {
  const struct {
    const char* scene;
    std::string clip;
  } cases[] = {{"Loading", std::string(game::kLoadingMusicClip)},
               {"MainMenu", std::string(game::kMenuMusicClip)},
               {"Ending", std::string(game::kEndingMusicClip)}};
  StoreVolumes(0.6f, 0.3f);
  Start("Loading");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    // Cleared for each scene so that the count of 1 below is this scene's music alone. Loading was
    // already started above and is loaded again by the first case.
    heard.played.clear();
    Script(std::string("scene load ") + c.scene + "\nframes 3\n");
    EXPECT_TRUE(heard.listeners.count("Listener")) << "a listener hears the scene";
    EXPECT_EQ(heard.Count("BkMusic " + c.clip), 1);
    // The two settings are not multiplied into the source: with 0.6 and 0.3 stored, the music
    // source reads 0.6, not 0.18, and 0.3 goes to the output.
    EXPECT_FLOAT_EQ(heard.volumes["BkMusic"], 0.6f);
    EXPECT_FLOAT_EQ(Overall(), 0.3f);
  }
}

// Before the first menu has stored any volume the loading screen is heard at the first run's
// volumes, the ones the menu then stores.
TEST_F(FrontSounds, TheFirstLaunchHearsTheLoadingThemeAtTheFirstRunVolumes) {
  // StoreVolumes is left out on purpose here, so the profile has no volumes yet when the loading
  // screen starts its music.
  Start("Loading");
  Script("frames 2\n");
  EXPECT_FLOAT_EQ(heard.volumes["BkMusic"], 0.25f);
  EXPECT_FLOAT_EQ(Overall(), 0.5f);
  Script("scene load MainMenu\nframes 2\n");
  EXPECT_FLOAT_EQ(Profile().GetFloat(BkMusic), 0.25f);
  EXPECT_FLOAT_EQ(heard.volumes["BkMusic"], 0.25f);
}

TEST_F(FrontSounds, EveryButtonThatRunsClicksOnceAndATapBesideThemIsSilent) {
  StoreVolumes(0.5f, 0.5f);
  Start("MainMenu");
  const std::string click = "UiSounds " + std::string(game::kClickClip);
  const struct {
    const char* tap;
    int clicks;
  } cases[] = {{"MainMenu/PrivacyPanel/AcceptBtn", 1}, {"MainMenu/Menu/SettingsBtn", 1},
               {"MainMenu/SettingPanel/HighBtn", 1},   {"MainMenu/SettingPanel/BackBtn", 1},
               {"MainMenu/Menu/LinksBtn", 1},          {"MainMenu/LinksPanel/BackBtn", 1}};
  // The bonus offer, which opens over the menu once an ad is ready, is taken as seen.
  Script("set static BonusScript.OpenBonus true\nframes 3\n");
  // The order of the table matters: HighBtn and the first BackBtn sit in the panel that
  // SettingsBtn opens, and the last BackBtn in the one LinksBtn opens.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tap);
    // Clicks add up over the whole run, so each case compares with the count just before its own
    // tap.
    const int before = heard.Count(click);
    Script(std::string("tap ") + c.tap + "\nframes 2\n");
    EXPECT_EQ(heard.Count(click) - before, c.clicks);
  }
  const int before = heard.Count(click);
  Script("tap 5 5\nframes 2\n");
  EXPECT_EQ(heard.Count(click), before) << "a tap on no button";
}

TEST_F(FrontSounds, CoinsSoundWhenTheBalanceRisesAndNotWhenItFalls) {
  StoreVolumes(0.5f, 0.5f);
  // Stored before the start, so that 1000 is the balance the menu first sees and not a rise.
  Profile().SetInt(ProfileKeys::coins, 1000);
  Start("MainMenu");
  Script("frames 2\n");
  const std::string coins = "UiSounds " + std::string(game::kCoinClip);
  EXPECT_EQ(heard.Count(coins), 0) << "the balance the run starts with";
  // The sounds are running totals. 1000 to 2500 plays one, 2500 again and the fall to 400 add
  // none, and 900 adds the second: a rise is measured from the last balance, not from the highest
  // one.
  const struct { int balance, sounds; } steps[] = {{2500, 1}, {2500, 1}, {400, 1}, {900, 2}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.balance);
    Script("profile set coins int " + std::to_string(s.balance) + "\nframes 1\n");
    EXPECT_EQ(heard.Count(coins), s.sounds);
  }
}

TEST_F(FrontSounds, TheResultPlaysAFanfareOnAWinAndAStingOnALoss) {
  const std::string fanfare = "UiSounds " + std::string(game::kFanfareClip);
  const std::string sting = "UiSounds " + std::string(game::kLossClip);
  StoreVolumes(0.5f, 0.5f);
  Start("Loading");
  // The same number is both the input and the expected count: 1 wants one fanfare and no sting, 0
  // wants no fanfare and one sting.
  for (const int winlose : {1, 0}) {
    SCOPED_TRACE(winlose);
    heard.played.clear();
    // The result is set before the scene loads, so the end screen finds it in place. The wait
    // stops at 4.5 s, and the sound has to fall within the one second waited next.
    Script("set static Player.winlose " + std::to_string(winlose) + "\nscene load Ending\nwait 4.5\n");
    EXPECT_EQ(heard.Count(fanfare) + heard.Count(sting), 0) << "nothing while the end screen loads";
    Script("wait 1\n");
    EXPECT_EQ(heard.Count(fanfare), winlose);
    EXPECT_EQ(heard.Count(sting), 1 - winlose);
  }
}

}  // namespace
