// Scenario scripts in process: tokenizing, checking before running, failures naming their line,
// and the reference rules scripts rely on.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/store/KeyValueStore.h"
#include "support/ScratchFolder.h"
#include "support/ScratchStore.h"

namespace {

using engine::ScenarioOutcome;

// The behaviour most scripts here act on. Scripts reach it as ScriptLamp, the TypeName, and not by
// its C++ name, and can use only what Describe registers: operations for call, fields for set and
// expect, and references that lead to other objects.
class Lamp : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "ScriptLamp";
  static void Describe(engine::TypeBuilder<Lamp>& b) {
    b.Operation("Toggle", &Lamp::Toggle)
        .Operation("SetLevel", &Lamp::SetLevel)
        .Field("level", &Lamp::level)
        .Field("label", &Lamp::label)
        .Field("bulb", &Lamp::bulb)
        .Field("spares", &Lamp::spares)
        .StaticField("switches", &switches, 0);
  }
  // Each toggle leaves two traces a script can check, a log line and the shared count; the on flag
  // itself is not registered and stays out of reach.
  void Toggle() {
    on = !on;
    ++switches;
    GetLog().Info(on ? "Lamp on." : "Lamp off.");
  }
  void SetLevel(int v) { level = v; }

  int level = 0;
  std::string label = "desk";
  engine::Ref<engine::GameObject> bulb;
  std::vector<engine::Ref<engine::GameObject>> spares;
  // One count serves every lamp and outlives each test's engine, so SetUp has to set it back to 0.
  static inline int switches = 0;

 protected:
  // GetKeyDown holds only in the frame the key goes down, GetKey in every frame it is held. The
  // press is logged first, so that within the first frame "Space pressed." comes before "Space
  // held.", which the key test's order check relies on.
  void OnFrame() override {
    if (GetInput().GetKeyDown("Space")) GetLog().Info("Space pressed.");
    if (GetInput().GetKey("Space")) GetLog().Info("Space held.");
  }

 private:
  bool on = false;
};

// Counts the frames it has lived through, which gives `within` a value that becomes true at a
// known frame.
class Ticker : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "ScriptTicker";
  static void Describe(engine::TypeBuilder<Ticker>& b) { b.Field("frames", &Ticker::frames); }
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
};

// Each test gets a fresh engine with a scratch store and the Room scene started, then passes
// script text to Run and judges the exit code, the message and what the script left behind. The
// engine and the runner live through the whole test, so a second Run sees the scene, fields and
// names the first one left.
class ScriptFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper only returns from that helper; this wrapper makes SetUp stop
    // as well, so no scene starts without a store.
    ASSERT_NO_FATAL_FAILURE(test_support::GiveScratchStore(e, folder));
    // Two lamps: the first switched off, so scripts must pick the second (the first active one).
    e.GetScenes().Register("Room", [](engine::Engine& engine) {
      // The creation order matters: Hall comes first but ends up switched off, so a lookup that
      // took simply the first lamp would give Hall, and the tests would notice.
      for (const char* name : {"Hall", "Desk"}) {
        auto& lamp = engine.CreateObject(name);
        auto& bulb = engine.CreateObject(std::string(name) + "Bulb", &lamp);
        // Both lamps have a child named "Spare", so only a path such as Desk/Spare tells them
        // apart.
        auto& spare = engine.CreateObject("Spare", &lamp);
        auto& l = lamp.AddComponent<Lamp>();
        l.bulb = &bulb;
        // Two entries, so index 1 is the last valid one, and spares[1] is the same object as bulb.
        l.spares = {&spare, &bulb};
        lamp.SetActive(std::string(name) == "Desk");
      }
    });
    e.GetScenes().Register("Empty", [](engine::Engine&) {});
    ASSERT_TRUE(e.StartScene("Room"));
    Lamp::switches = 0;
  }

  // Parses first and returns Malformed before any host exists, so a bad script cannot touch the
  // engine. The default limit of 100000 frames is far above what these scripts use; a test passes
  // a small one to make the run end early.
  ScenarioOutcome Run(const std::string& text, long frameLimit = 100000) {
    std::string error;
    auto script = engine::ParseScript(text, "room.scn", error);
    if (!script) return {ScenarioOutcome::Status::Malformed, error};
    engine::HeadlessOptions limited;
    limited.frames = frameLimit;
    engine::HeadlessHost host(e, limited);
    engine::ScenarioContext context(host, out);
    return runner.Run(*script, context);
  }

  // Declared before the engine, so the folder is destroyed after it and the store's files outlast
  // the engine that uses them.
  test_support::ScratchFolder folder;
  engine::Engine e{1};
  engine::ScenarioRunner runner;
  std::ostringstream out;
};

TEST(ScenarioTokenizer, SplitsWordsQuotesAndComments) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  // A # starts a comment only outside quotes, \" and \n are turned into the characters they mean,
  // and "" is kept as an empty word instead of being dropped.
  const Case cases[] = {
      {"  expect log \"Lamp on.\"  ", {"expect", "log", "Lamp on."}},
      {"key down \"Left Shift\" # held for the turn", {"key", "down", "Left Shift"}},
      {"expect text A/B \"say \\\"hi\\\" # not a comment\"", {"expect", "text", "A/B", "say \"hi\" # not a comment"}},
      {"expect text A \"two\\nlines\"", {"expect", "text", "A", "two\nlines"}},
      {"expect text A \"\"", {"expect", "text", "A", ""}},
      {"# only a comment", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    EXPECT_FALSE(engine::TokenizeLine(c.line, words)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  // In turn: a quote left open, an escape that is not known, and a quoted text touching a bare
  // word after it and before it. TokenizeLine gives back something truthy for an error and leaves
  // the good lines above falsy.
  for (std::string bad : {"expect log \"open", "expect log \"bad \\q escape\"", "call \"A\"B", "call a\"b"}) {
    std::vector<std::string> words;
    EXPECT_TRUE(engine::TokenizeLine(bad, words)) << bad;
  }
}

TEST_F(ScriptFixture, MalformedLineIsReportedBeforeAnythingRuns) {
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {"profile set a int 1\nfly away\n", "room.scn:2: unknown command \"fly\""},
      {"profile set a int 1\n\nwait soon\n", "room.scn:3: \"soon\" is not a number"},
      {"profile set a int 1\nprofile set b text 2\n", "room.scn:2: the type must be int or float, not \"text\""},
      {"profile set a int 1\nscene load\n", "room.scn:2: usage: scene load NAME"},
      {"profile set a int 1\nexpect log \"open\n", "room.scn:2: a quoted text is not closed"},
      {"profile set a int 1\nwithin soon expect timescale 1\n", "room.scn:2: usage: within SECONDS expect ..."},
      {"profile set a int 1\nwithin 5 wait 1\n", "room.scn:2: within waits only for an expect command"},
      {"profile set a int 1\nwithin 5 expect field\n", "room.scn:2: usage: expect field Class.field VALUE"},
      // Past a day the frame count overflows: the wait would pass having run no frame.
      {"profile set a int 1\nwait 1.6e17\n", "room.scn:2: a wait cannot be longer than a day (86400 s)"},
      {"profile set a int 1\nwait 86400.5\n", "room.scn:2: a wait cannot be longer than a day (86400 s)"},
      {"profile set a int 1\nwait -1\n", "room.scn:2: a wait cannot be negative"},
      {"profile set a int 1\nwithin 1.6e17 expect timescale 2\n",
       "room.scn:2: within cannot be longer than a day (86400 s)"},
      {"profile set a int 1\nwithin -1 expect timescale 1\n", "room.scn:2: within cannot be negative"},
      {"profile set a int 1\nframes 5184001\n",
       "room.scn:2: a frame count cannot be more than a day of frames (5184000 at 60 a second)"},
      {"profile set a int 1\nframes 9223372036854775807\n",
       "room.scn:2: a frame count cannot be more than a day of frames (5184000 at 60 a second)"},
      {"profile set a int 1\nframes -1\n", "room.scn:2: a frame count cannot be negative"},
  };
  for (const auto& c : cases) {
    ScenarioOutcome outcome = Run(c.script);
    // Exit code 2 means the script could not be read; an expectation that fails while running
    // gives 1.
    EXPECT_EQ(outcome.ExitCode(), 2) << c.script;
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(e.GetStore().TypeOf("a"), std::nullopt) << "a malformed script must not run its first line";
  }
}

TEST_F(ScriptFixture, FirstFailedExpectationStopsTheRunAndNamesItsLine) {
  ScenarioOutcome outcome =
      Run("call ScriptLamp.Toggle\n"
          "expect log \"Lamp on.\"\n"
          "expect field ScriptLamp.level 3   # wrong on purpose\n"
          "profile set reached int 1\n");
  EXPECT_EQ(outcome.ExitCode(), 1);
  EXPECT_EQ(outcome.message, "room.scn:3: expected ScriptLamp.level 3, found 0");
  EXPECT_EQ(e.GetStore().TypeOf("reached"), std::nullopt);
}

TEST_F(ScriptFixture, RunThatEndsBeforeTheScriptFails) {
  // The run may last 30 frames: the first line uses 5, the wait needs 1 s x 60 = 60, and only 25
  // are left.
  ScenarioOutcome outcome = Run("frames 5\nwait 1\n", 30);
  EXPECT_EQ(outcome.ExitCode(), 1);
  EXPECT_EQ(outcome.message, "room.scn:2: expected 60 more frames, found the run ended after 25");
}

TEST_F(ScriptFixture, PassingScriptSummarisesAndDrivesTheGame) {
  ScenarioOutcome outcome =
      Run("profile set coins int 1500\n"
          "profile set BkMusic float 0.25\n"
          "profile expect coins 1500\n"
          "profile expect BkMusic 0.25\n"
          "profile expect never 0\n"
          "call ScriptLamp.SetLevel 7\n"
          "expect field ScriptLamp.level 7\n"
          "set field ScriptLamp.label \"reading lamp\"\n"
          "expect field ScriptLamp.label \"reading lamp\"\n"
          "call ScriptLamp.Toggle\n"
          "expect static ScriptLamp.switches 1\n"
          "set static ScriptLamp.switches 9\n"
          "expect static ScriptLamp.switches 9\n"
          "wait 0.2\n"
          "scene load Empty\n"
          "scene expect Room\n"
          "frames 1\n"
          "scene expect Empty\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
  // The frames are 0.2 s x 60 = 12 for the wait plus 1 for "frames 1". A scene load takes effect
  // with the next frame, which is why the script still expects Room right after it, and a key
  // never set reads as 0.
  EXPECT_EQ(outcome.message, "PASS room.scn: 18 commands, 13 frames");
}

TEST_F(ScriptFixture, WithinWaitsFrameByFrameForAnExpectationAndFailsAfterItsTime) {
  // The ticker counts frames, so the summary shows that `within` stopped at the first frame it held.
  e.CreateObject("Ticker").AddComponent<Ticker>();
  // The first and third lines hold at once and use no frame, the second stops at frame 30 although
  // it may wait 120, and "frames 2" makes 32.
  ScenarioOutcome passed =
      Run("within 0 expect field ScriptLamp.level 0\n"
          "within 2 expect field ScriptTicker.frames 30\n"
          "within 1 scene expect Room\n"
          "frames 2\n");
  EXPECT_EQ(passed.message, "PASS room.scn: 4 commands, 32 frames");

  // Nothing changes level, so the whole half second passes before the failure, which names the
  // time waited besides the value found.
  ScenarioOutcome failed = Run("within 0.5 expect field ScriptLamp.level 4\nprofile set reached int 1\n");
  EXPECT_EQ(failed.ExitCode(), 1);
  EXPECT_EQ(failed.message, "room.scn:1: expected ScriptLamp.level 4, found 0 (waited 0.5 s)");
  EXPECT_EQ(e.GetStore().TypeOf("reached"), std::nullopt);
}

// The first active lamp is Desk's, so ScriptLamp.bulb and spares[1] both mean DeskBulb, and hiding
// spares[0] switches off Desk/Spare. Hall's children count as inactive only because Hall is off;
// showing Hall is enough to make Hall/Spare active.
TEST_F(ScriptFixture, ReferencesFollowTheFirstActiveBehaviour) {
  // The active lamp is "Desk": its fields point into its own subtree.
  ScenarioOutcome outcome =
      Run("expect active ScriptLamp.bulb\n"
          "expect active Desk/DeskBulb\n"
          "expect inactive Hall/HallBulb\n"
          "expect active ScriptLamp.spares[1]\n"
          "hide ScriptLamp.spares[0]\n"
          "expect inactive Desk/Spare\n"
          "show Hall\n"
          "expect active Hall/Spare\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;

  // These run in the scene the script above left, where Hall is now shown as well. Both lamps have
  // two spares and the same operations, so the messages are the same whichever lamp is picked.
  const struct {
    std::string line;
    std::string message;
  } failures[] = {
      {"expect active ScriptLamp.spares[2]",
       "room.scn:1: expected ScriptLamp.spares[2] to exist, found ScriptLamp.spares has 2 entries"},
      {"expect active ScriptLamp.spares",
       "room.scn:1: expected ScriptLamp.spares to exist, found ScriptLamp.spares is an array: give an index"},
      {"expect active Desk/Lampshade",
       "room.scn:1: expected Desk/Lampshade to exist, found no object at Desk/Lampshade"},
      {"call ScriptLamp.SetLevel", "room.scn:1: expected ScriptLamp.SetLevel with an INT, found none"},
      {"call ScriptLamp.Explode", "room.scn:1: expected an operation ScriptLamp.Explode, found none"},
  };
  for (const auto& f : failures) {
    ScenarioOutcome o = Run(f.line + "\n");
    EXPECT_EQ(o.ExitCode(), 1) << f.line;
    EXPECT_EQ(o.message, f.message);
  }
}

TEST_F(ScriptFixture, AWordTheGameNamesIsTheObjectItsFinderGivesNow) {
  // "lit" is the active lamp; a root object of that name is not what the word means.
  runner.Commands().Names().Add("lit", [](engine::Engine& engine) -> std::variant<engine::GameObject*, std::string> {
    // The finder runs again at each use of the word: "lit" is Desk at first, then Hall once Desk
    // is hidden and Hall shown. It returns either the object or a text that becomes the "found"
    // part of the failure.
    for (const char* name : {"Hall", "Desk"})
      if (engine::GameObject* lamp = engine.FindByPath(name); lamp->ActiveSelf()) return lamp;
    return std::string("no lamp lit");
  });
  // The decoy is switched off, so "expect active lit" would fail if the word were looked up as an
  // object's name.
  e.RunBetweenFrames([&] { e.CreateObject("lit").SetActive(false); });
  ScenarioOutcome outcome =
      Run("expect active lit\n"
          "hide lit\n"
          "expect inactive Desk\n"
          "show Hall\n"
          "hide lit\n"
          "expect inactive Hall\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
  // Both lamps are off by now, so the finder gives its text. The name is still known in this
  // second run because it was added to the fixture's runner.
  EXPECT_EQ(Run("expect inactive lit\n").message, "room.scn:1: expected lit to exist, found no lamp lit");
}

TEST_F(ScriptFixture, KeyTapIsHeldForExactlyOneFrame) {
  // The tap is followed by three frames but logs "Space held." once. After the second mark the
  // count starts anew: three frames with the key down log it three times, and the frame after "key
  // up" adds none.
  ScenarioOutcome outcome =
      Run("log mark\n"
          "key tap Space\n"
          "frames 3\n"
          "expect log count \"Space pressed.\" 1\n"
          "expect log count \"Space held.\" 1\n"
          "log mark\n"
          "key down Space\n"
          "frames 3\n"
          "key up Space\n"
          "frames 1\n"
          "expect log count \"Space held.\" 3\n"
          "expect log order \"Space pressed.\" \"Space held.\"\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
}

TEST_F(ScriptFixture, LogChecksLookOnlyAfterTheMark) {
  // Logged outside any script and before any mark, so a script that sets no mark can still find
  // it.
  e.GetLog().Error("Something broke.");
  EXPECT_EQ(Run("expect error \"Something broke.\"\nexpect log starts \"Something\"\n").ExitCode(), 0);
  EXPECT_EQ(Run("expect no log starts \"Something\"\n").message,
            "room.scn:1: expected no log line starting \"Something\", found \"Something broke.\"");
  EXPECT_EQ(Run("log mark\nexpect no log starts \"Something\"\n").ExitCode(), 0);
  ScenarioOutcome after = Run("log mark\nexpect no log \"Something broke.\"\nexpect log \"Something broke.\"\n");
  EXPECT_EQ(after.ExitCode(), 1);
  EXPECT_EQ(after.message, "room.scn:3: expected log line \"Something broke.\", found no line since the mark");
  // Logged after the last mark, so the check below finds the text and fails only over its level,
  // info instead of error.
  e.GetLog().Info("Only info.");
  EXPECT_EQ(Run("expect error \"Only info.\"\n").message,
            "room.scn:1: expected error line \"Only info.\", found it as an info line");
}

}  // namespace

TEST_F(ScriptFixture, ATapHoldsThePointerForOneFrameAndTheNextTapWaitsForItsRelease) {
  // No frame passes between the two taps, so the pointer is still down when the second one comes.
  ScenarioOutcome early = Run("tap 640 360\ntap 10 10\n");
  EXPECT_EQ(early.ExitCode(), 1);
  EXPECT_EQ(early.message,
            "room.scn:2: expected the pointer up for a tap, found it still down from a tap before (let a frame pass)");
  // The failed script left the button down; letting it go by hand and running one frame gives the
  // next script a pointer that is up.
  e.GetInput().SetMouseButton(0, false);
  e.Tick(1.0 / 60.0);

  // The script ends on its second tap with no frame after it, so the button is still held when Run
  // returns and the next lines can look at it.
  EXPECT_EQ(Run("tap 640 360\nframes 1\ntap 320 90\n").ExitCode(), 0) << "the first tap let go after its frame";
  EXPECT_TRUE(e.GetInput().MouseButtonReported(0)) << "the second holds for the frame to come";
  EXPECT_EQ(e.GetInput().MousePosition(), glm::vec2(320.0f, 90.0f)) << "no screen: the reference canvas's pixels";

  // The two frames let the earlier tap go first; without them this tap would fail over the pointer
  // still being down and not over the missing object.
  ScenarioOutcome nowhere = Run("frames 2\ntap Nowhere\n");
  EXPECT_EQ(nowhere.ExitCode(), 1);
  EXPECT_TRUE(nowhere.message.starts_with("room.scn:2: expected Nowhere to exist, found ")) << nowhere.message;
}
