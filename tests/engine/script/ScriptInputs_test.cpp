// What a script brings in from outside: numbers that must fit where they go, text that reaches
// the terminal and the log escaped, and failure lines that say why a tap or a wait went nowhere.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/Device.h"
#include "engine/services/review/ReviewService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "support/RunScript.h"
#include "support/ScratchFolder.h"
#include "support/ScratchStore.h"

namespace {

using engine::ScenarioOutcome;

// Scripts reach this component by its TypeName, as in "call InputsDial.Set 5" and "expect field
// InputsDial.value 5", not by the class name or the object's name "Dial". No handler links it to
// the button, so a tap never changes its value.
class Dial : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "InputsDial";
  static void Describe(engine::TypeBuilder<Dial>& b) { b.Operation("Set", &Dial::Set).Field("value", &Dial::value); }
  void Set(int v) { value = v; }
  int value = 0;
};

// On the 1280×720 reference canvas: the button "Play" centred at (340, 360) with its "Label" (no
// pointer target of its own) and, switched off until a case shows it, the panel "Cover" over the
// whole screen on a canvas above.
class ScriptInputs : public ::testing::Test {
 protected:
  // A fatal assertion inside a helper ends only that helper, so the wrapper is what stops the
  // set-up when the store could not be given.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test_support::GiveScratchStore(e, folder));
    // The builder runs again at each load of "Room", so a reload brings back a hidden cover and a
    // visible button whatever the script before it did.
    e.GetScenes().Register("Room", [](engine::Engine& engine) {
      engine.CreateObject("Dial").AddComponent<Dial>();
      auto& hud = engine.CreateObject("Hud");
      hud.AddComponent<engine::Canvas>();
      auto& play = engine.CreateObject("Play", &hud);
      play.AddComponent<engine::UiRect>(glm::vec2(0.0f), glm::vec2(340.0f, 360.0f), glm::vec2(200.0f, 100.0f));
      play.AddComponent<engine::Image>();
      engine.CreateObject("Label", &play)
          .AddComponent<engine::UiRect>(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(100.0f, 40.0f));
      auto& over = engine.CreateObject("Over");
      over.AddComponent<engine::Canvas>().sortOrder = 1;
      auto& cover = engine.CreateObject("Cover", &over);
      cover.AddComponent<engine::UiRect>(glm::vec2(0.0f), glm::vec2(640.0f, 360.0f), glm::vec2(1280.0f, 720.0f));
      cover.AddComponent<engine::Image>();
      cover.SetActive(false);
    });
    ASSERT_TRUE(e.StartScene("Room"));
    // The runner must know these commands before the first Run, because the "clock" and "review"
    // lines of the scripts depend on them.
    engine::AddDeviceCommands(runner.Commands());
    engine::AddReviewCommands(runner.Commands());
  }

  ScenarioOutcome Run(const std::string& text, const std::string& file = "inputs.scn") {
    return test_support::RunScript(e, runner, text, out, file);
  }

  // Declared before the engine and therefore destroyed after it, so the folder still exists while
  // the engine goes down.
  test_support::ScratchFolder folder;
  engine::Engine e{1};
  engine::ScenarioRunner runner;
  // Collects the output of each Run in a test, one after the other; it is not cleared in between.
  std::ostringstream out;
};

TEST_F(ScriptInputs, ANumberPastWhatHoldsItIsAMalformedLine) {
  const struct {
    std::string line, message;
  } cases[] = {
      // A stored integer is 32 bits: these were stored wrapped (0, -2147483648).
      {"profile set k int 4294967296",
       "\"4294967296\" is out of the range of a 32-bit integer (-2147483648 to 2147483647)"},
      {"profile set k int 2147483648",
       "\"2147483648\" is out of the range of a 32-bit integer (-2147483648 to 2147483647)"},
      {"profile set k int -2147483649",
       "\"-2147483649\" is out of the range of a 32-bit integer (-2147483648 to 2147483647)"},
      // A stored float: 1e308 was stored as infinity.
      {"profile set k float 1e308", "\"1e308\" is out of the range of a float (about -3.4e38 to 3.4e38)"},
      {"profile set k float -1e39", "\"-1e39\" is out of the range of a float (about -3.4e38 to 3.4e38)"},
      // An operation's argument: 4294967297 ran as 1.
      {"call InputsDial.Set 4294967297",
       "\"4294967297\" is out of the range of a 32-bit integer (-2147483648 to 2147483647)"},
      {"click Hud/Play 4294967297",
       "\"4294967297\" is out of the range of a 32-bit integer (-2147483648 to 2147483647)"},
      {"review error 4294967297", "\"4294967297\" is out of the range of a 32-bit integer (-2147483648 to 2147483647)"},
      // Hours past the clock's range overflowed its nanoseconds (undefined behaviour).
      {"clock advance 2562048", "the clock cannot advance more than a century (876600 hours)"},
      {"clock advance 1e300", "the clock cannot advance more than a century (876600 hours)"},
      {"clock advance 876601", "the clock cannot advance more than a century (876600 hours)"},
  };
  // The cases share one engine, which works because no line of a malformed script runs: "first"
  // and "k" must still be absent after the last case.
  for (const auto& c : cases) {
    const auto clock = e.GetDevice().Now();
    const ScenarioOutcome outcome = Run("profile set first int 1\n" + c.line + "\n");
    EXPECT_EQ(outcome.ExitCode(), 2) << c.line;
    EXPECT_EQ(outcome.message, "inputs.scn:2: " + c.message);
    EXPECT_EQ(e.GetStore().TypeOf("first"), std::nullopt) << c.line << ": a malformed script runs no line";
    EXPECT_EQ(e.GetStore().TypeOf("k"), std::nullopt) << c.line;
    // An hour leaves room for real time passing during the run. The smallest advance in the table
    // is 876601 hours, so one that took effect would show.
    EXPECT_LT(e.GetDevice().Now() - clock, std::chrono::hours(1)) << c.line;
  }
}

TEST_F(ScriptInputs, TheEdgesOfEachRangeAreKeptExactly) {
  // These values sit at or just inside the limits, and 876599 is one hour short of the 876600 the
  // clock accepts.
  const ScenarioOutcome outcome =
      Run("profile set high int 2147483647\n"
          "profile set low int -2147483648\n"
          "profile set big float 3.4e38\n"
          "call InputsDial.Set -2147483648\n"
          "expect field InputsDial.value -2147483648\n"
          "clock advance 876599\n");
  ASSERT_EQ(outcome.ExitCode(), 0) << outcome.message;
  EXPECT_EQ(e.GetStore().GetInt("high"), 2147483647);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int, so negating
  // that literal would give a wider type.
  EXPECT_EQ(e.GetStore().GetInt("low"), -2147483647 - 1);
  EXPECT_FLOAT_EQ(e.GetStore().GetFloat("big"), 3.4e38f);

  // Each line fits, but together they would take the clock past its range: the second fails.
  const ScenarioOutcome past = Run("clock advance 2\n");
  // Exit code 1, not 2: "clock advance 2" is well formed and fails only when it runs, as 876599 +
  // 2 is 876601 hours. The advance made by the Run above is still in force.
  EXPECT_EQ(past.ExitCode(), 1);
  EXPECT_TRUE(past.message.starts_with(
      "inputs.scn:1: expected the clock to stay within a century (876600 hours) ahead, found it 876599 hours"))
      << past.message;
}

TEST_F(ScriptInputs, DumpEscapesKeysAndLinesThatAreNotUtf8AndKeepsWorking) {
  e.GetStore().SetInt("coins\xff\x1b[2J", 7);
  e.GetLog().Error(
      "bad bytes \xc3( and \xc2\x9b"
      "31m");
  // Dumping twice shows that the unusual key and log line leave the command able to run again.
  const ScenarioOutcome outcome = Run("dump\ndump\n");
  ASSERT_EQ(outcome.ExitCode(), 0) << outcome.message;
  const std::string dumps = out.str();
  // A nested closing brace is indented, so the first brace alone on its line ends the first dump;
  // adding 3 steps past the break, the brace and the break after it.
  const std::size_t second = dumps.find("\n}\n") + 3;  // each dump ends with its closing brace alone
  for (const std::string& dump : {dumps.substr(0, second), dumps.substr(second)}) {
    // With exceptions switched off, broken JSON gives a discarded value, which the next assertion
    // reports together with the text of the dump.
    const nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << dump;
    EXPECT_EQ(j["profile"]["coins\\xff\\x1b[2J"], 7) << j.dump();
    EXPECT_EQ(j["log"].back(), "[error] bad bytes \\xc3( and \\u009b31m") << j.dump();
  }
}

TEST_F(ScriptInputs, AFailureLineIsEscapedWrittenToTheLogAndItsFileNameToo) {
  const std::string file = "ev\x1b]0;owned\x07il.scn";
  const ScenarioOutcome outcome = Run("log mark\nexpect log \"a\\n[error] injected \x1b[31m\xc2\x85\"\n", file);
  ASSERT_EQ(outcome.ExitCode(), 1);
  const std::string line =
      "ev\\x1b]0;owned\\x07il.scn:2: expected log line \"a\\n[error] injected \\x1b[31m\\u0085\", found no line since "
      "the mark";
  EXPECT_EQ(outcome.message, line);
  // Has to be fatal, since back() on an empty list of lines is undefined.
  ASSERT_FALSE(e.GetLog().Lines().empty());
  EXPECT_EQ(e.GetLog().Lines().back().text, line) << "the failure is the log's last line, as an error";
  EXPECT_EQ(e.GetLog().Lines().back().level, engine::LogLevel::Error);

  // This line fails while the script is being checked, and both the quoted word and the file name
  // must be escaped on that path too.
  const ScenarioOutcome malformed = Run("wait \"\x1b[2J\"\n", file);
  EXPECT_EQ(malformed.message, "ev\\x1b]0;owned\\x07il.scn:1: \"\\x1b[2J\" is not a number");
  EXPECT_EQ(Run("frames 1\n", file).message, "PASS ev\\x1b]0;owned\\x07il.scn: 1 commands, 1 frames");
}

// The expectation fails in every case with "found 0"; what differs is the note after it. An empty
// note is a check as well, because ends_with then demands that the message stop right after "found
// 0".
TEST_F(ScriptInputs, AFailureAfterATapThatMissedSaysWhatTookIt) {
  const struct {
    const char* name;
    std::string script, note;
  } cases[] = {
      {"a cover over the button", "show Over/Cover\ntap Hud/Play\nframes 2\nexpect field InputsDial.value 1\n",
       "; the tap on line 2 at Hud/Play was taken by Over/Cover, which lies over it"},
      {"the button hidden", "hide Hud/Play\ntap Hud/Play\nframes 2\nexpect field InputsDial.value 1\n",
       "; the tap on line 2 at Hud/Play found it not shown"},
      {"a tap that landed", "tap Hud/Play\nframes 2\nexpect field InputsDial.value 1\n", ""},
      {"a tap on the button's label", "tap Hud/Play/Label\nframes 2\nexpect field InputsDial.value 1\n", ""},
      {"a covered tap, then one that landed",
       "show Over/Cover\ntap Hud/Play\nframes 2\nhide Over/Cover\ntap Hud/Play\nframes 2\n"
       "expect field InputsDial.value 1\n",
       ""},
  };
  for (const auto& c : cases) {
    // Each case starts from a freshly built room, with a tick to let the load take place before
    // the script taps anything.
    e.GetScenes().Load("Room");
    e.Tick(1.0 / 60.0);
    const ScenarioOutcome outcome = Run(c.script);
    EXPECT_EQ(outcome.ExitCode(), 1) << c.name;
    EXPECT_TRUE(outcome.message.ends_with("expected InputsDial.value 1, found 0" + c.note))
        << c.name << ": " << outcome.message;
  }
  e.GetScenes().Load("Room");
  e.Tick(1.0 / 60.0);
  EXPECT_EQ(Run("log mark\nshow Over/Cover\ntap Hud/Play\nexpect log \"Script: the tap on line 3 at Hud/Play was taken "
                "by Over/Cover, which lies over it.\"\n")
                .ExitCode(),
            0)
      << "the tap says so in the log as it is made";
}

}  // namespace
