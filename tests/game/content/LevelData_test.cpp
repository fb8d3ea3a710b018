// Level files: each kind of broken file is refused by name, and a level builds its volumes, or nothing without data.
#include "game/content/LevelData.h"
#include "game/content/Surfaces.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/TrailLine.h"
#include "game/content/World.h"

namespace {

// Namespace-scope strings here are initialised in the order they are written, so each fragment has
// to stand above any that is built from it. This one is a whole JSON object, ready to be a list
// element; those below are `"key": value` pairs without outer braces, to be joined with ", ".
const std::string kCheckpoint = R"({"x": 40, "z": 10, "size": 8})";
const std::string kFinish = R"("finish": {"x": 100, "z": 50, "size": 6})";
const std::string kReveal = R"("reveal": {"x": 105, "z": 50, "delay": 4})";

// The values differ from one another and from zero, so a swapped x and z or a heading left at its
// default would show when they are read back.
const std::string kStart = R"("start": {"x": 3, "z": -4, "heading": 45})";
// Names no "ground", so files built on it also exercise the default ground.
const std::string kTrail = R"("trail": {"surface": "snow", "width": 3.5})";

// Pastes text together without checking it, so a broken fragment reaches the parser as written.
// Leaving a pair out of REST or HEAD is how a missing key is made. Neither may be empty, or a
// stray comma would turn the case into a JSON syntax error.
std::string File(const std::string& checkpoints, const std::string& rest = kFinish + ", " + kReveal,
                 const std::string& head = kStart + ", " + kTrail) {
  return "{" + head + ", \"checkpoints\": [" + checkpoints + "], " + rest + "}";
}
/// COUNT checkpoints, the last of them LAST.
std::string Checkpoints(int count, const std::string& last = kCheckpoint) {
  // The good ones come first, so LAST always sits at index COUNT - 1 and the expected errors can
  // name it. They all share one position, which the parser accepts as long as no via points are
  // given.
  std::string list;
  // Starts at 1 because LAST is the remaining one: a COUNT of 3 adds two good checkpoints and then
  // LAST.
  for (int i = 1; i < count; ++i) list += kCheckpoint + ", ";
  return list + last;
}
// Three is the fewest a file may hold, so the count passes and only THIRD can be at fault; its
// errors name checkpoints[2].
std::string Three(const std::string& third) { return Checkpoints(3, third); }
/// A file with good checkpoints, finish and reveal, and START and TRAIL as given.
std::string Head(const std::string& start, const std::string& trail) {
  // Either argument may be broken, since the rest of the file is good and the expected error must
  // come from the start or the trail.
  return File(Three(kCheckpoint), kFinish + ", " + kReveal, start + ", " + trail);
}

/// A good file with PROPS as its "props".
std::string WithProps(const std::string& props) {
  // PROPS is the raw JSON value, not always an object, so a number can be put in its place.
  return File(Three(kCheckpoint), kFinish + ", " + kReveal + R"(, "props": )" + props);
}

// Runs a table of texts through ParseLevel and compares the whole error line, so rewording a
// message or changing a limit in the parser means changing the table too. Where a text has several
// faults the expected line also fixes which is reported first: the case without checkpoints has no
// trail and an empty finish as well, yet the checkpoint count is named.
TEST(LevelData, BrokenFilesAreRefusedWithOneLineNamingTheFileAndTheFault) {
  // The text is a std::string because most cases are assembled at run time; the name and the error
  // are plain literals.
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // Some numbers worked out: the first text is 17 bytes long, so the error at byte 18 is just past
  // its end. 1e999 overflows a double and fails as JSON, while 1e39 fits a double but not a float
  // (about 3.4e38) and is refused as a position. The via points called too near lie 0.5 m from the
  // checkpoint at 40, 10 and 1 m from the start at 3, -4; the checkpoint called too near lies 1 m
  // from its via point at 39, 10.
  const Case cases[] = {
      {"not JSON", R"({"checkpoints": [)", "level03.json: not valid JSON at byte 18"},
      {"not an object", "[]", "level03.json: level: expected an object"},
      {"two checkpoints", File(Checkpoints(2)), "level03.json: checkpoints: expected a list of 3 to 12 checkpoints"},
      {"thirteen checkpoints", File(Checkpoints(13)),
       "level03.json: checkpoints: expected a list of 3 to 12 checkpoints"},
      {"no checkpoints", "{" + kStart + R"(, "finish": {}, "reveal": {}})",
       "level03.json: checkpoints: expected a list of 3 to 12 checkpoints"},
      {"a point outside the play area", File(Three(R"({"x": 40, "z": 900, "size": 8})")),
       "level03.json: checkpoints[2].z: outside the play area"},
      {"a point missing its x", File(Three(R"({"z": 10, "size": 8})")), "level03.json: checkpoints[2]: missing \"x\""},
      {"a size that is a text", File(Three(R"({"x": 40, "z": 10, "size": "8"})")),
       "level03.json: checkpoints[2].size: expected a finite number"},
      {"a number past a double's range", File(Three(R"({"x": 1e999, "z": 10, "size": 8})")),
       "level03.json: not valid JSON: number overflow parsing '1e999'"},
      {"a number past a float's range", File(Three(R"({"x": 1e39, "z": 10, "size": 8})")),
       "level03.json: checkpoints[2].x: outside the play area"},
      {"a size too small", File(Three(R"({"x": 40, "z": 10, "size": 0.5})")),
       "level03.json: checkpoints[2].size: expected a size of 2 to 16 m"},
      {"a misspelt key", File(Three(R"({"x": 40, "z": 10, "szie": 8})")),
       "level03.json: checkpoints[2]: unknown key \"szie\""},
      {"a checkpoint that is a number", File(Three("7")), "level03.json: checkpoints[2]: expected an object"},
      {"no finish", File(Three(kCheckpoint), kReveal), "level03.json: level: missing \"finish\""},
      {"a finish outside the play area",
       File(Three(kCheckpoint), R"("finish": {"x": -441, "z": 0, "size": 6}, )" + kReveal),
       "level03.json: finish.x: outside the play area"},
      {"a reveal without delay", File(Three(kCheckpoint), kFinish + R"(, "reveal": {"x": 1, "z": 1})"),
       "level03.json: reveal: missing \"delay\""},
      {"no start", File(Three(kCheckpoint), kFinish + ", " + kReveal, kTrail),
       "level03.json: level: missing \"start\""},
      {"a start outside the play area", Head(R"("start": {"x": 15, "z": 450, "heading": 0})", kTrail),
       "level03.json: start.z: outside the play area"},
      {"a via that is not a list", File(Three(R"({"x": 40, "z": 10, "size": 8, "via": 3})")),
       "level03.json: checkpoints[2].via: expected a list of at most 40 points"},
      {"a via point outside the play area",
       File(Three(R"({"x": 40, "z": 10, "size": 8, "via": [{"x": 20, "z": 0}, {"x": 20, "z": -500}]})")),
       "level03.json: checkpoints[2].via[1].z: outside the play area"},
      {"a via point with a height", File(Three(R"({"x": 40, "z": 10, "size": 8, "via": [{"x": 20, "z": 0, "y": 1}]})")),
       "level03.json: checkpoints[2].via[0]: unknown key \"y\""},
      {"a via point on the checkpoint before",
       File(Three(R"({"x": 40, "z": 10, "size": 8, "via": [{"x": 40.5, "z": 10}]})")),
       "level03.json: checkpoints[2].via[0]: too near the point before it"},
      {"a first via point on the start",
       File(Checkpoints(3).replace(0, kCheckpoint.size(),
                                   R"({"x": 40, "z": 10, "size": 8, "via": [{"x": 3, "z": -3}]})")),
       "level03.json: checkpoints[0].via[0]: too near the point before it"},
      {"a checkpoint on its last via point",
       File(Three(R"({"x": 40, "z": 10, "size": 8, "via": [{"x": 20, "z": 0}, {"x": 39, "z": 10}]})")),
       "level03.json: checkpoints[2]: too near the point before it"},
      {"a finish via point outside the play area",
       File(Three(kCheckpoint), R"("finish": {"x": 100, "z": 50, "size": 6, "via": [{"x": 460, "z": 0}]}, )" + kReveal),
       "level03.json: finish.via[0].x: outside the play area"},
      {"forty-one via points",
       File(Three(R"({"x": 40, "z": 10, "size": 8, "via": [)" +
                  [] {
                    // Builds 41 points, one past the limit of 40, at x 100, 103 and so on to 220.
                    // The 3 m steps keep neighbours apart, so the count is what gets refused.
                    std::string list;
                    // The separator goes before each point but the first, which leaves no trailing
                    // comma to break the JSON.
                    for (int i = 0; i < 41; ++i)
                      list += (i ? ", " : "") + std::string(R"({"x": )") + std::to_string(100 + 3 * i) + R"(, "z": 0})";
                    return list;
                  }() +
                  "]}")),
       "level03.json: checkpoints[2].via: expected a list of at most 40 points"},
      {"a heading past a half turn", Head(R"("start": {"x": 0, "z": 0, "heading": 270})", kTrail),
       "level03.json: start.heading: expected -180 to 180 degrees"},
      {"a start without heading", Head(R"("start": {"x": 0, "z": 0})", kTrail),
       "level03.json: start: missing \"heading\""},
      {"no trail", File(Three(kCheckpoint), kFinish + ", " + kReveal, kStart),
       "level03.json: level: missing \"trail\""},
      {"an unknown surface", Head(kStart, R"("trail": {"surface": "lava", "width": 4})"),
       "level03.json: trail.surface: expected \"dirt\", \"snow\" or \"rock\""},
      {"a surface that is a number", Head(kStart, R"("trail": {"surface": 2, "width": 4})"),
       "level03.json: trail.surface: expected \"dirt\", \"snow\" or \"rock\""},
      {"a trail too narrow", Head(kStart, R"("trail": {"surface": "dirt", "width": 2})"),
       "level03.json: trail.width: expected a width of 3 to 5 m"},
      {"props that are a number", WithProps("3"), "level03.json: props: expected an object"},
      {"a misspelt props key", WithProps(R"({"tress": true})"), "level03.json: props: unknown key \"tress\""},
      {"props beside that are no list", WithProps(R"({"beside": "fence"})"),
       "level03.json: props.beside: expected a list of kinds"},
      {"an unknown kind beside", WithProps(R"({"beside": ["post", "cow"]})"),
       "level03.json: props.beside[1]: expected one of post, bale, barrel, fence, log, wall"},
      {"a spacing too tight", WithProps(R"({"spacing": 1})"), "level03.json: props.spacing: expected 4 to 100 m"},
      {"trees that are a number", WithProps(R"({"trees": 1})"), "level03.json: props.trees: expected true or false"},
      {"features that are no list", WithProps(R"({"on": {"kind": "ramp"}})"),
       "level03.json: props.on: expected a list of features"},
      {"an unknown feature", WithProps(R"({"on": [{"kind": "loop", "at": 0.5}]})"),
       "level03.json: props.on[0].kind: expected one of ramp, jump, bridge, ford, mud, ice"},
      {"a feature without its place", WithProps(R"({"on": [{"kind": "ramp", "at": 0.5}, {"kind": "mud"}]})"),
       "level03.json: props.on[1]: missing \"at\""},
      {"a feature past the trail's end", WithProps(R"({"on": [{"kind": "ramp", "at": 1.5}]})"),
       "level03.json: props.on[0].at: expected a share of the trail, 0 to 1"},
      {"a feature too long", WithProps(R"({"on": [{"kind": "ice", "at": 0.5, "length": 90}]})"),
       "level03.json: props.on[0].length: expected a length of 4 to 40 m"},
      {"an unknown ground", Head(kStart, R"("trail": {"surface": "dirt", "width": 4, "ground": "sand"})"),
       "level03.json: trail.ground: expected \"grass\" or \"snow\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh string for each case, so a message left by the case before cannot pass for this one.
    std::string error;
    // EXPECT rather than ASSERT, so one wrong case does not hide the results of those after it.
    EXPECT_FALSE(game::ParseLevel(c.text, "level03.json", error));
    EXPECT_EQ(error, c.error);
  }
}

// Reads the good fixture back field by field, then a second file that names its ground.
TEST(LevelData, ReadsTheStartAndTheTrail) {
  std::string error;
  const auto data = game::ParseLevel(File(Three(kCheckpoint)), "level03.json", error);
  // Stops the test here on failure, since the lines below dereference the optional; the parser's
  // message says why.
  ASSERT_TRUE(data) << error;
  // Exact comparison works because these values, 3.5 included, have exact float representations.
  EXPECT_EQ(data->start.position, glm::vec2(3.0f, -4.0f));
  EXPECT_EQ(data->start.heading, 45.0f);
  EXPECT_EQ(data->trail.surface, game::TrailSurface::Snow);
  EXPECT_EQ(data->trail.width, 3.5f);
  EXPECT_EQ(data->trail.ground, game::TrailGround::Grass) << "grass unless the file says otherwise";
  EXPECT_TRUE(data->finish.via.empty());
  // Only the head is replaced. Its width of 3 is the lowest allowed, so this also shows that the
  // limit itself is accepted.
  const auto onSnow = game::ParseLevel(File(Three(kCheckpoint), kFinish + ", " + kReveal,
                                            kStart + R"(, "trail": {"surface": "rock", "width": 3, "ground": "snow"})"),
                                       "level03.json", error);
  ASSERT_TRUE(onSnow) << error;
  EXPECT_EQ(onSnow->trail.ground, game::TrailGround::Snow);
}

TEST(LevelData, ReadsEachStopsBendsInOrder) {
  std::string error;
  // The bends are neither sorted by x nor given in a straight run, so reading them in any other
  // order would fail the comparison below.
  const auto data =
      game::ParseLevel(File(Three(R"({"x": 40, "z": 10, "size": 8, "via": [{"x": 60, "z": 0}, {"x": 50, "z": 30}]})"),
                            R"("finish": {"x": 100, "z": 50, "size": 6, "via": [{"x": 70, "z": 70}]}, )" + kReveal),
                       "level03.json", error);
  ASSERT_TRUE(data) << error;
  // A checkpoint without "via" is valid and gets an empty list.
  EXPECT_TRUE(data->checkpoints[0].via.empty());
  // Comparing whole vectors checks the count, the order and each point at once.
  EXPECT_EQ(data->checkpoints[2].via, (std::vector<glm::vec2>{{60.0f, 0.0f}, {50.0f, 30.0f}}));
  EXPECT_EQ(data->finish.via, std::vector<glm::vec2>{glm::vec2(70.0f, 70.0f)});
}

/// A file's "props" set what they name and leave the rest to the band's plan; without them a
/// level takes its band's plan, known from its file's name.
TEST(LevelData, ReadsThePropsOrTakesTheBandsPlan) {
  std::string error;
  // The source name matters here: level07.json picks the plan that fills in whatever this "props"
  // leaves out, such as the trees.
  const auto given =
      game::ParseLevel(WithProps(R"({"beside": ["wall", "log"], "spacing": 20, "on": [{"kind": "jump", "at": 0.3}, )"
                                 R"({"kind": "mud", "at": 0.6, "length": 12}]})"),
                       "level07.json", error);
  ASSERT_TRUE(given) << error;
  EXPECT_EQ(given->props.beside, (std::vector<game::PropKind>{game::PropKind::Wall, game::PropKind::Log}));
  EXPECT_EQ(given->props.spacing, 20.0f);
  EXPECT_TRUE(given->props.trees) << "the forest band's trees, which the file leaves as they are";
  ASSERT_EQ(given->props.features.size(), 2u);
  EXPECT_EQ(given->props.features[0].kind, game::FeatureKind::Jump);
  // The jump gives no length and takes its kind's default, while the mud below keeps the 12 it was
  // given.
  EXPECT_EQ(given->props.features[0].length, game::DefaultLength(game::FeatureKind::Jump));
  // The file says nothing of this either: a feature named in a file is required by default.
  EXPECT_TRUE(given->props.features[0].required);
  EXPECT_EQ(given->props.features[1].length, 12.0f);

  // Each source name is paired with the number whose default plan it must match. Level 3 is
  // expected to share the plan of 1, folders before the file name are ignored, and a name without
  // a level number falls back to 1.
  const struct {
    const char* source;
    int band;
  } bands[] = {{"level03.json", 1},
               {"assets/levels/level09.json", 9},
               {"level13.json", 13},
               {"level20.json", 20},
               {"custom.json", 1}};
  for (const auto& b : bands) {
    SCOPED_TRACE(b.source);
    // The text is the same every time and has no "props", so any difference between the plans can
    // come only from the source name.
    const auto level = game::ParseLevel(File(Three(kCheckpoint)), b.source, error);
    ASSERT_TRUE(level) << error;
    const game::PropPlan band = game::DefaultPropPlan(b.band);
    EXPECT_EQ(level->props.beside, band.beside);
    EXPECT_EQ(level->props.trees, band.trees);
    EXPECT_EQ(level->props.signs, band.signs);
    // Only the number of features is compared, not their kinds or places.
    EXPECT_EQ(level->props.features.size(), band.features.size());
  }
}

// LoadLevel reports failure as ParseLevel does, with an empty result and one line in ERROR that
// begins with the file's path as it was passed in.
TEST(LevelData, AMissingFileIsAFaultNamingIt) {
  std::string error;
  EXPECT_FALSE(game::LoadLevel("/nonexistent/level99.json", error));
  EXPECT_EQ(error, "/nonexistent/level99.json: cannot be read");
}

TEST(LevelData, LevelFilesAreNumberedWithTwoDigits) {
  // A one-digit number is padded with a zero, 7 becoming level07; two digits stay as they are.
  EXPECT_EQ(game::LevelFile(7).filename(), "level07.json");
  EXPECT_EQ(game::LevelFile(20).parent_path().filename(), "levels");
}

// Builds one level under a parent and checks its children by index, so the order in which
// BuildLevel creates them is part of what is tested: three checkpoints, the finish, the reveal,
// then the trail, features and props.
TEST(LevelData, BuildsCheckpointsInOrderAFinishAndARevealThatBlocksNothing) {
  std::string error;
  // The third checkpoint gets its own place and size, so the checks on it further down cannot be
  // met by one of the other two.
  const auto data = game::ParseLevel(File(Three(R"({"x": -60, "z": 80, "size": 5})")), "level03.json", error);
  ASSERT_TRUE(data) << error;
  engine::Engine engine;
  auto& parent = engine.CreateObject("Levels");
  // BuildLevel takes a pointer, with null meaning no data, hence the address of the optional's
  // content.
  const game::BuiltLevel level = game::BuildLevel(engine, &*data, "Level3", &parent);
  ASSERT_TRUE(level.root && level.reveal);
  EXPECT_EQ(level.root->Path(), "Levels/Level3");
  const auto children = level.root->Children();
  // 3 checkpoints + finish + reveal + trail + features + props = 8. It is an ASSERT because
  // everything below indexes into this list.
  ASSERT_EQ(children.size(), 8u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(children[i]->Name(), "Checkpoint" + std::to_string(i + 1));
    // Checkpoints and the finish carry different tags, "cube" and "win", though both are trigger
    // volumes.
    EXPECT_EQ(children[i]->Tag(), "cube");
  }
  EXPECT_EQ(children[3]->Name(), "Finish");
  EXPECT_EQ(children[3]->Tag(), "win");
  // Indices 0 to 3 are the gates, the finish being the last. Each must be a trigger, so that it
  // reports a quad without stopping it.
  for (int i = 0; i < 4; ++i) {
    const auto* volume = children[i]->GetComponent<engine::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
    EXPECT_NE(children[i]->GetComponent<engine::MeshRenderer>(), nullptr) << "a volume the player cannot see";
  }
  // Height is left out, as it is not part of the level file; x and z must come straight from it.
  const glm::vec3 third = children[2]->GetTransform().Position();
  EXPECT_FLOAT_EQ(third.x, -60.0f);
  EXPECT_FLOAT_EQ(third.z, 80.0f);
  // The box's size is its full width, so the file's 5 appears unhalved. std::get throws if the
  // collider has any other shape.
  EXPECT_EQ(std::get<engine::BoxShape>(children[2]->GetComponent<engine::Collider>()->Shape()).size.x, 5.0f);
  EXPECT_EQ(children[4], level.reveal);
  // Searches below the reveal too, so a collider on one of its parts would also fail the test.
  EXPECT_EQ(level.reveal->GetComponentInChildren<engine::Collider>(), nullptr);
  EXPECT_NE(level.reveal->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
  // The trail is drawn and driven on, with its surface's grip, and the level object knows which
  // gate each of its stops serves.
  EXPECT_EQ(children[5]->Name(), "Trail");
  // Without this an empty trail would pass, as the loop below would have nothing to check.
  ASSERT_FALSE(children[5]->Children().empty());
  for (const auto* piece : children[5]->Children()) {
    EXPECT_NE(piece->GetComponent<engine::MeshRenderer>(), nullptr);
    const auto* track = piece->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(track, nullptr);
    // Unlike the gates, the track must be solid, or the quad would not be carried by it.
    EXPECT_FALSE(track->IsTrigger());
    // The surface is looked up from the collider itself, and must match the one the level's file
    // names, here snow.
    EXPECT_EQ(game::SurfaceOf(track), game::TrackSurface(data->trail.surface));
  }
  EXPECT_EQ(children[6]->Name(), "Features");
  EXPECT_EQ(children[7]->Name(), "Props");
  const auto* path = level.root->GetComponent<game::TrailPath>();
  ASSERT_NE(path, nullptr);
  // Gates and stops run in parallel: stop i of the line belongs to gate i, three checkpoints and
  // then the finish, so both lists must hold four.
  ASSERT_EQ(path->gates.size(), 4u);
  ASSERT_EQ(path->line.stops.size(), 4u);
  // Compares object identity, so a gate must refer to the very volume built above, not to one like
  // it.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(path->gates[i].Get(), children[i]);
}

// A null level is a valid input: the named root is still made, so callers get an object to hold,
// but it has no children and the reveal is null. The null parent shows that a level may also stand
// on its own.
TEST(LevelData, WithoutDataOnlyTheEmptyLevelObjectIsBuilt) {
  engine::Engine engine;
  const game::BuiltLevel level = game::BuildLevel(engine, nullptr, "Level4", nullptr);
  ASSERT_NE(level.root, nullptr);
  EXPECT_EQ(level.root->Name(), "Level4");
  EXPECT_TRUE(level.root->Children().empty());
  EXPECT_EQ(level.reveal, nullptr);
}

}  // namespace
