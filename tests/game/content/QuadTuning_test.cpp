// The quads file: the shipped one loads and ranks the quads, and each kind of broken file is refused by name.
#include "game/content/QuadTuning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::ParseQuadTunings;

/// A valid file whose quads[2] carries BAD in place of its mass entry (or nothing when empty).
std::string FileWithQuad2(const std::string& bad) {
  // Writes five quads, the number the parser insists on, and joins them by hand. All of them are
  // alike except for the mass entry of the third.
  std::string text = R"({"quads": [)";
  for (int i = 0; i < 5; ++i) {
    // The comma goes before every quad but the first, since JSON allows none after the last.
    if (i > 0) text += ",";
    text += R"({"name": "Q", "motorForce": 50, "gearRatios": [3, 2], "shiftThreshold": 300, "topSpeed": 20,)";
    text += R"( "grip": 1, "loadSensitivity": 0.2, "brakeForce": 500, "maxSteerAngle": 30, "enable4x4": false)";
    // The line above ends without a comma, so BAD must begin with one unless it is empty. For
    // example, BAD as ", \"mass\": 0" gives quads[2] a zero mass, while an empty BAD drops the key
    // and leaves the JSON well formed.
    text += i == 2 ? bad : R"(, "mass": 250)";
    text += "}";
  }
  return text + "]}";
}

// Covers the outer shape of the file first, then one faulty number in quads[2]. The whole message
// is compared, so the file name passed in, the path to the field and the wording all count.
TEST(QuadTuning, BrokenInputsAreRefusedWithOneLineNamingTheFileAndTheFault) {
  struct Case {
    const char* name;
    // Owns its text, because the strings from FileWithQuad2 are temporaries that end with the
    // initialiser.
    std::string text;
    const char* error;
  };
  // The order of the checks shows in the messages: four empty quads are reported by their count
  // before any missing key, and of five numbers only the first is named. In the misspelt case the
  // right "mass" is present too, so the refusal is due to the extra key alone.
  const Case cases[] = {
      {"not JSON", "{\"quads\": [", "assets/quads.json: not valid JSON at byte 12"},
      {"not an object", "[]", "assets/quads.json: quads: expected a list of 5 quads"},
      {"no quads", "{}", "assets/quads.json: quads: expected a list of 5 quads"},
      {"four quads", R"({"quads": [{}, {}, {}, {}]})", "assets/quads.json: quads: expected a list of 5 quads"},
      {"a quad that is a number", R"({"quads": [1, 2, 3, 4, 5]})", "assets/quads.json: quads[0]: expected an object"},
      {"mass missing", FileWithQuad2(""), "assets/quads.json: quads[2]: missing \"mass\""},
      {"mass zero", FileWithQuad2(R"(, "mass": 0)"),
       "assets/quads.json: quads[2].mass: expected a number from 20 to 5000"},
      {"mass negative", FileWithQuad2(R"(, "mass": -250)"),
       "assets/quads.json: quads[2].mass: expected a number from 20 to 5000"},
      {"mass a text", FileWithQuad2(R"(, "mass": "250")"),
       "assets/quads.json: quads[2].mass: expected a number from 20 to 5000"},
      {"mass past a double's range", FileWithQuad2(R"(, "mass": 1e999)"),
       "assets/quads.json: not valid JSON: number overflow parsing '1e999'"},
      {"mass a bool", FileWithQuad2(R"(, "mass": true)"),
       "assets/quads.json: quads[2].mass: expected a number from 20 to 5000"},
      {"misspelt key", FileWithQuad2(R"(, "mass": 250, "mas": 250)"),
       "assets/quads.json: quads[2]: unknown key \"mas\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that each case starts with an empty message.
    std::string error;
    EXPECT_FALSE(ParseQuadTunings(c.text, "assets/quads.json", error));
    EXPECT_EQ(error, c.error);
  }
}

// Every case changes one entry of a valid file and expects the message for that entry, without the
// file name, which is added when comparing.
TEST(QuadTuning, EachFieldIsCheckedForItsOwnKind) {
  struct Case {
    const char* name;
    // Has to match the template in FileWithQuad2 character for character.
    std::string from;
    std::string to;
    const char* error;
  };
  // All the edits hit the first quad, where the search finds its first match, so every message
  // speaks of quads[0]. List entries are named by their own index: turning [3, 2] into [3, 0] is
  // reported at gearRatios[1]. The limits are what catch the huge values, as 3e38 is still a
  // finite float.
  const Case cases[] = {
      {"empty name", R"("name": "Q")", R"("name": "")", "quads[0].name: expected a text that is not empty"},
      {"no gears", R"("gearRatios": [3, 2])", R"("gearRatios": [])",
       "quads[0].gearRatios: expected a list of at least one number"},
      {"a zero gear", R"("gearRatios": [3, 2])", R"("gearRatios": [3, 0])",
       "quads[0].gearRatios[1]: expected a number from 0.1 to 20"},
      {"4x4 as a number", R"("enable4x4": false)", R"("enable4x4": 0)", "quads[0].enable4x4: expected true or false"},
      {"grip zero", R"("grip": 1)", R"("grip": 0)", "quads[0].grip: expected a number from 0.1 to 5"},
      // Values that pass "above 0" but wreck the physics: NaN positions within seconds, or a fall without end.
      {"motor force 3e38", R"("motorForce": 50)", R"("motorForce": 3e38)",
       "quads[0].motorForce: expected a number from 1 to 5000"},
      {"gear ratio 3e38", R"("gearRatios": [3, 2])", R"("gearRatios": [3e38, 2])",
       "quads[0].gearRatios[0]: expected a number from 0.1 to 20"},
      {"mass 3e38", R"("mass": 250)", R"("mass": 3e38)", "quads[0].mass: expected a number from 20 to 5000"},
      {"mass 1e-30", R"("mass": 250)", R"("mass": 1e-30)", "quads[0].mass: expected a number from 20 to 5000"},
      {"shift threshold 1e30", R"("shiftThreshold": 300)", R"("shiftThreshold": 1e30)",
       "quads[0].shiftThreshold: expected a number from 1 to 100000"},
      {"top speed 1e-9", R"("topSpeed": 20)", R"("topSpeed": 1e-9)",
       "quads[0].topSpeed: expected a number from 1 to 100"},
      {"grip 1e20", R"("grip": 1)", R"("grip": 1e20)", "quads[0].grip: expected a number from 0.1 to 5"},
      // Past a half, a tyre would lose grip as it is loaded; below 0, gain more than its load.
      {"load sensitivity past a half", R"("loadSensitivity": 0.2)", R"("loadSensitivity": 0.6)",
       "quads[0].loadSensitivity: expected a number from 0 to 0.5"},
      {"load sensitivity below 0", R"("loadSensitivity": 0.2)", R"("loadSensitivity": -0.1)",
       "quads[0].loadSensitivity: expected a number from 0 to 0.5"},
      {"brake force 1e30", R"("brakeForce": 500)", R"("brakeForce": 1e30)",
       "quads[0].brakeForce: expected a number from 1 to 20000"},
      {"steer past a right angle", R"("maxSteerAngle": 30)", R"("maxSteerAngle": 95)",
       "quads[0].maxSteerAngle: expected a number from 1 to 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mass passed here is the ordinary one, so the text is valid until the edit below and
    // holds no trace of earlier cases.
    std::string text = FileWithQuad2(R"(, "mass": 250)");
    // If the template changes and a case no longer matches, the test stops here instead of letting
    // replace throw on npos.
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(ParseQuadTunings(text, "q.json", error));
    EXPECT_EQ(error, std::string("q.json: ") + c.error);
  }
}

// The path handed to the loader must come back unchanged at the start of the message.
TEST(QuadTuning, AMissingFileIsAFaultNamingIt) {
  std::string error;
  EXPECT_FALSE(game::LoadQuadTunings("/nonexistent/quads.json", error));
  EXPECT_EQ(error, "/nonexistent/quads.json: cannot be read");
}

// The file order is the ranking: each quad is compared with the one before it, so the test fails
// if two quads are swapped.
TEST(QuadTuning, TheShippedFileLoadsFiveQuadsEachHeavierFasterAndGrippierThanTheOneBefore) {
  std::string error;
  const auto quads = game::LoadQuadTunings(game::QuadTuningsFile(), error);
  // Ends the test with the loader's message before the empty result can be dereferenced.
  ASSERT_TRUE(quads) << error;
  ASSERT_EQ(quads->size(), 5u);
  for (std::size_t i = 0; i < quads->size(); ++i) {
    const game::QuadTuning& q = (*quads)[i];
    SCOPED_TRACE(q.name);
    // A bigger engine weighs more: 250 kg for the cheapest, 400 kg for the dearest.
    EXPECT_GE(q.mass, 250.0f);
    EXPECT_LE(q.mass, 400.0f);
    // Nothing comes before the first quad, so only the mass limits above apply to it.
    if (i == 0) continue;
    const game::QuadTuning& before = (*quads)[i - 1];
    EXPECT_GT(q.mass, before.mass);
    EXPECT_GT(q.topSpeed, before.topSpeed);
    // Equal grip and an equal number of gears are accepted here; mass and top speed have to grow
    // at each step.
    EXPECT_GE(q.grip, before.grip);
    EXPECT_GE(q.gearRatios.size(), before.gearRatios.size());
    EXPECT_NE(q.name, before.name);
  }
}

}  // namespace
