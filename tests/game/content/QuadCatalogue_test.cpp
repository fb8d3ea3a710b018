// The quads file: the shipped one loads and ranks the quads, and each kind of broken file is refused by name.
#include "game/content/QuadCatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "support/QuadsFileText.h"

namespace {

using game::ParseQuadCatalogue;

/// A valid file whose quads[2] carries BAD in place of its mass entry (or nothing when empty).
std::string FileWithQuad2(const std::string& bad) {
  // The lambda supplies the driving figures of quad i. The name, card, price, paint and build that
  // later cases edit are not in this text, so they have to come from quads_file::File.
  return quads_file::File([&](int i) {
    // The text ends at the track figure without a comma, so whatever follows must bring its own:
    // BAD has to start with ", " or be empty. An empty BAD leaves well-formed JSON that merely
    // lacks "mass", which is what the missing-key case needs.
    return std::string(R"("motorForce": 50, "gearRatios": [3, 2], "shiftThreshold": 300, "topSpeed": 20,)") +
           R"( "grip": 1, "loadSensitivity": 0.2, "brakeForce": 500, "maxSteerAngle": 30, "enable4x4": false,)" +
           R"( "wheelRadius": 0.3, "track": 1.1)" + (i == 2 ? bad : R"(, "mass": 250)");
  });
}

// Each case hands the parser a whole text and compares the whole message, so a change of wording
// in the parser has to be matched here. These cases cover the outer shape of the file and the ways
// one number can be wrong, all on quads[2], which shows that the index in the message follows the
// faulty quad.
TEST(QuadCatalogue, BrokenInputsAreRefusedWithOneLineNamingTheFileAndTheFault) {
  struct Case {
    const char* name;
    // Held as a std::string because FileWithQuad2 returns a temporary; a pointer into it would
    // dangle once the table is built.
    std::string text;
    const char* error;
  };
  // Bytes are counted from 1: the first text is 11 bytes long, so the fault at its end is reported
  // at byte 12. Four empty quads are reported as a wrong count and not as missing keys, so the
  // count is checked before any quad is looked into. 1e999 is beyond the largest double, about
  // 1.8e308, so reading the JSON fails before the range from 20 to 5000 is tried.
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
    // Fresh for each case, so a message left by the previous one cannot pass for this one.
    std::string error;
    EXPECT_FALSE(ParseQuadCatalogue(c.text, "assets/quads.json", error));
    EXPECT_EQ(error, c.error);
  }
}

// Each case makes one edit to a valid file, so the reported fault can only come from that edit.
// The expected message leaves out the file name, which the loop puts in front.
TEST(QuadCatalogue, EachFieldIsCheckedForItsOwnKind) {
  struct Case {
    const char* name;
    // Must occur in the valid text exactly as written, spaces included, since it is searched for
    // literally.
    std::string from;
    std::string to;
    const char* error;
  };
  // An edit lands on the first match, so fields that the quads share are reported for quads[0],
  // while a price picks out its quad: 5000 first occurs in quads[1] and 10000 in quads[2]. The
  // lowest price allowed is one coin above the quad before: with quads[1] at 5000, quads[2] must
  // cost at least 5001. A renamed "paint" or "build" is reported as an unknown key, not as a
  // missing one, so unknown keys are looked for first. 3e38 still fits in a float, so a check for
  // finite values alone would let it through.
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
      {"empty card", R"("card": "C")", R"("card": "")", "quads[0].card: expected a text that is not empty"},
      // The garage's tiers rank the quads by price: the first is free and each costs more than the one before.
      {"a price on the free quad", R"("price": 0)", R"("price": 100)",
       "quads[0].price: expected 0: the first quad is free"},
      {"a second free quad", R"("price": 5000)", R"("price": 0)",
       "quads[1].price: expected whole coins from 1 to 1000000"},
      {"cheaper than the one before", R"("price": 10000)", R"("price": 5000)",
       "quads[2].price: expected whole coins from 5001 to 1000000"},
      {"part of a coin", R"("price": 5000)", R"("price": 5000.5)",
       "quads[1].price: expected whole coins from 1 to 1000000"},
      {"a price past any balance", R"("price": 5000)", R"("price": 1e300)",
       "quads[1].price: expected whole coins from 1 to 1000000"},
      {"price as a text", R"("price": 5000)", R"("price": "5,000")",
       "quads[1].price: expected whole coins from 1 to 1000000"},
      {"no paint", R"("paint": {)", R"("colours": {)", "quads[0]: unknown key \"colours\""},
      {"a colour past 1", R"("body": [0.5, 0.5, 0.5])", R"("body": [0.5, 1.5, 0.5])",
       "quads[0].paint.body: expected a colour [red, green, blue], each from 0 to 1"},
      {"a colour of two parts", R"("helmet": [0.5, 0.5, 0.5])", R"("helmet": [0.5, 0.5])",
       "quads[0].paint.helmet: expected a colour [red, green, blue], each from 0 to 1"},
      {"three stripes", R"("stripes": 0)", R"("stripes": 3)", "quads[0].paint.stripes: expected 0, 1 or 2"},
      {"a misspelt part", R"("rim":)", R"("rims":)", "quads[0].paint: unknown key \"rims\""},
      {"no build", R"("build": {)", R"("make": {)", "quads[0]: unknown key \"make\""},
      {"an unknown fender", R"("fenders": "plates")", R"("fenders": "wings")",
       "quads[0].build.fenders: expected \"plates\", \"flared\" or \"boxed\""},
      {"lamps as a number", R"("lamps": "nose")", R"("lamps": 2)",
       "quads[0].build.lamps: expected \"nose\" or \"bumper\""},
      {"a build part missing", R"("seat": "single", )", "", "quads[0].build: missing \"seat\""},
      {"a track past a utility quad's", R"("track": 1.1)", R"("track": 2.5)",
       "quads[0].track: expected a number from 0.7 to 1.6"},
      // The wheel must fit the body its track draws: the tyre under the mudguard, the frame off the ground.
      {"a wheel too big for the body", R"("wheelRadius": 0.3)", R"("wheelRadius": 0.45)",
       "quads[0].wheelRadius: expected a number from 0.22 to 0.34 for a track of 1.1 m"},
      {"a wheel too small for the body", R"("wheelRadius": 0.3)", R"("wheelRadius": 0.1)",
       "quads[0].wheelRadius: expected a number from 0.22 to 0.34 for a track of 1.1 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for every case so that edits do not pile up. The mass given here equals that of
    // the other quads, which leaves the text valid until the replacement below.
    std::string text = FileWithQuad2(R"(, "mass": 250)");
    // Catches a case whose search text no longer matches the template. Without it, replace would
    // be given npos as its position and throw. ASSERT leaves the whole test, so the cases after a
    // stale one do not run.
    ASSERT_NE(text.find(c.from), std::string::npos);
    // Only the first occurrence is replaced; the quad index in the expected message depends on
    // that.
    text.replace(text.find(c.from), c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(ParseQuadCatalogue(text, "q.json", error));
    EXPECT_EQ(error, std::string("q.json: ") + c.error);
  }
}

// A file that cannot be read is reported through the same error string as a parse fault, with the
// path as it was passed in front.
TEST(QuadCatalogue, AMissingFileIsAFaultNamingIt) {
  std::string error;
  EXPECT_FALSE(game::LoadQuadCatalogue("/nonexistent/quads.json", error));
  EXPECT_EQ(error, "/nonexistent/quads.json: cannot be read");
}

// Walks the shipped quads in file order and compares each with its neighbour, so reordering the
// file breaks this test even when each quad is valid by itself.
TEST(QuadCatalogue, TheShippedFileLoadsFiveQuadsEachHeavierFasterAndGrippierThanTheOneBefore) {
  std::string error;
  const auto quads = game::LoadQuadCatalogue(game::QuadCatalogueFile(), error);
  // The result is dereferenced below, so a failed load has to end the test here; the loader's
  // message is printed as the reason.
  ASSERT_TRUE(quads) << error;
  ASSERT_EQ(quads->size(), 5u);
  for (std::size_t i = 0; i < quads->size(); ++i) {
    const game::QuadTuning& q = (*quads)[i].tuning;
    SCOPED_TRACE((*quads)[i].name);
    // A bigger engine weighs more: 250 kg for the cheapest, 400 kg for the dearest.
    EXPECT_GE(q.mass, 250.0f);
    EXPECT_LE(q.mass, 400.0f);
    // The first quad has no predecessor; going on would index quads[-1].
    if (i == 0) continue;
    const game::QuadTuning& before = (*quads)[i - 1].tuning;
    EXPECT_GT(q.mass, before.mass);
    EXPECT_GT(q.topSpeed, before.topSpeed);
    // Grip and the number of gears may stay level from one quad to the next, while mass and top
    // speed must strictly rise.
    EXPECT_GE(q.grip, before.grip);
    EXPECT_GE(q.gearRatios.size(), before.gearRatios.size());
    // Names are compared between neighbours only.
    EXPECT_NE((*quads)[i].name, (*quads)[i - 1].name);
  }
}

TEST(QuadCatalogue, TheShippedFileNamesEachQuadAndPricesTheGarageTiers) {
  std::string error;
  const auto quads = game::LoadQuadCatalogue(game::QuadCatalogueFile(), error);
  ASSERT_TRUE(quads) << error;
  // The exact prices of the shipped file, in its order. Changing a price there means changing it
  // here as well.
  const int prices[] = {0, 5000, 10000, 15000, 20000};
  // Also keeps prices[i] within bounds in the loop below, which runs over the loaded quads.
  ASSERT_EQ(quads->size(), std::size(prices));
  for (std::size_t i = 0; i < quads->size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*quads)[i].price, prices[i]);
    EXPECT_FALSE((*quads)[i].card.empty());
  }
  // Compares addresses, not contents: two calls must return the very same object, so references to
  // it can be kept and the file is not parsed again on each call.
  EXPECT_EQ(&game::ShippedQuads(), &game::ShippedQuads()) << "read once and kept";
  EXPECT_EQ(game::ShippedQuads().size(), quads->size());
}

}  // namespace
