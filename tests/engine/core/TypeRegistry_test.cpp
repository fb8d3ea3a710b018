// Behaviour descriptions: operations and fields by name, class-wide fields, and stale references.
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::FieldKind;
using engine::FieldValue;
using engine::GameObject;
using engine::Object;
using engine::Ref;
using test_support::EngineTest;
using ::testing::ElementsAre;

// Describes one class, Tuning, and reaches its methods, fields and class-wide values by name
// through that description. Describe ties each name to a member; a test looks up an entry, calls
// its invoke, get or set on the fixture's live Tuning, and often reads the plain member to see
// that the right one changed. Class-wide values are shared by the whole process, so every new
// Engine sets them back to their described launch values. That keeps one test's changes out of the
// next.
class Tuning : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "TestTuning";
  // The last argument of a StaticField is the launch value; "instance" gives none and starts
  // empty. An operation takes either nothing or one int.
  static void Describe(engine::TypeBuilder<Tuning>& type) {
    type.Operation("Reset", &Tuning::Reset)
        .Operation("AddLaps", &Tuning::AddLaps)
        .Field("laps", &Tuning::laps)
        .Field("speed", &Tuning::speed)
        .Field("armed", &Tuning::armed)
        .Field("title", &Tuning::title)
        .Field("offset", &Tuning::offset)
        .Field("target", &Tuning::target)
        .Field("partner", &Tuning::partner)
        .Field("gates", &Tuning::gates)
        .StaticField("totalLaps", &Tuning::totalLaps, 0)
        .StaticField("grip", &Tuning::grip, 0.8f)
        .StaticField("instance", &Tuning::instance);
  }

  void Reset() { laps = 0; }
  // Changes one value of this object and one shared by the class, so a test can tell the two
  // apart.
  void AddLaps(int n) {
    laps += n;
    totalLaps += n;
  }

  // The tests count on these starting values: the text cases list them as "before", and AddLaps
  // works from 3.
  int laps = 3;
  float speed = 1.5f;
  bool armed = false;
  std::string title = "Hill";
  glm::vec3 offset{0.0f};
  Ref<GameObject> target;
  Ref<Tuning> partner;
  std::vector<Ref<GameObject>> gates;
  static inline int totalLaps = 0;
  // A new engine restores the value given in Describe, not this initializer.
  static inline float grip = 0.8f;
  static inline Ref<Tuning> instance;
};

class Descriptions : public EngineTest {
 protected:
  void SetUp() override {
    StartScene([&](Engine& e) { tuning_ = &e.CreateObject("Tuned").AddComponent<Tuning>(); });
  }
  // A class has one description, so the tests can compare addresses instead of contents.
  const engine::TypeDescription& type_ = engine::TypeOf<Tuning>();
  Tuning* tuning_ = nullptr;
};

TEST_F(Descriptions, AClassIsFoundByNameAndItsOperationsRunByName) {
  EXPECT_EQ(engine::TypeRegistry::Global().Find("TestTuning"), &type_);
  EXPECT_EQ(engine::TypeRegistry::Global().Find("NoSuchType"), nullptr);
  EXPECT_EQ(tuning_->Type(), &type_);

  const engine::OperationDesc* add = type_.FindOperation("AddLaps");
  const engine::OperationDesc* reset = type_.FindOperation("Reset");
  ASSERT_NE(add, nullptr);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(type_.FindOperation("Nope"), nullptr);
  EXPECT_TRUE(add->takesInt);
  EXPECT_FALSE(reset->takesInt);
  EXPECT_EQ(add->type, &type_);

  // Starts from the initial 3, so 3 + 4 gives the 7 expected below.
  add->invoke(*tuning_, 4);
  EXPECT_EQ(tuning_->laps, 7);
  // invoke has one signature for both sorts of operation; Reset takes no number, so the 0 is
  // ignored.
  reset->invoke(*tuning_, 0);
  EXPECT_EQ(tuning_->laps, 0);
}

TEST_F(Descriptions, FieldsAreReadAndSetByNameFromText) {
  struct Case {
    const char* field;
    FieldKind kind;
    const char* before;
    const char* text;
    const char* after;
  };
  // Strings are formatted with quotes but parsed without them: Ridge Run goes in bare and comes
  // out quoted.
  const Case cases[] = {
      {"laps", FieldKind::Int, "3", "12", "12"},
      {"speed", FieldKind::Float, "1.5", "2.25", "2.25"},
      {"armed", FieldKind::Bool, "false", "true", "true"},
      {"title", FieldKind::String, "\"Hill\"", "Ridge Run", "\"Ridge Run\""},
      {"offset", FieldKind::Vec3, "0,0,0", "1,-2,0.5", "1,-2,0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const engine::FieldDesc* f = type_.FindField(c.field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(engine::FormatFieldValue(f->get(*tuning_)), c.before);
    std::optional<FieldValue> v = engine::ParseFieldValue(c.kind, c.text);
    ASSERT_TRUE(v);
    // The value must be of the field's own kind, which is why the kind is compared before the text
    // is parsed.
    f->set(*tuning_, *v);
    EXPECT_EQ(engine::FormatFieldValue(f->get(*tuning_)), c.after);
  }
  // Reads the members directly, since get and set could agree with each other and still both use
  // the wrong member.
  EXPECT_EQ(tuning_->laps, 12);
  EXPECT_FLOAT_EQ(tuning_->speed, 2.25f);
  EXPECT_TRUE(tuning_->armed);
  EXPECT_EQ(tuning_->title, "Ridge Run");
  EXPECT_EQ(tuning_->offset, glm::vec3(1.0f, -2.0f, 0.5f));
  EXPECT_EQ(type_.FindField("nope"), nullptr);
}

TEST_F(Descriptions, TextThatDoesNotFitTheFieldIsRejected) {
  struct Case {
    FieldKind kind;
    const char* text;
  };
  // The whole text has to fit, so "7 laps" fails although it begins with a number, and a vector
  // needs exactly three filled parts. "Tuned" names an object that exists, yet a reference cannot
  // be set from text.
  const Case cases[] = {
      {FieldKind::Int, "1.5"},         {FieldKind::Int, ""},         {FieldKind::Int, "7 laps"},
      {FieldKind::Float, "fast"},      {FieldKind::Bool, "yes"},     {FieldKind::Bool, "1"},
      {FieldKind::Vec3, "1,2"},        {FieldKind::Vec3, "1,2,3,4"}, {FieldKind::Vec3, "1,,3"},
      {FieldKind::ObjectRef, "Tuned"},
  };
  for (const Case& c : cases) EXPECT_FALSE(engine::ParseFieldValue(c.kind, c.text)) << c.text;
}

TEST_F(Descriptions, ReferencesComeOutAsObjectsAndReadNullOnceFreed) {
  GameObject* aim = nullptr;
  GameObject* gate1 = nullptr;
  GameObject* gate2 = nullptr;
  Tuning* other = nullptr;
  engine.RunBetweenFrames([&] {
    aim = &engine.CreateObject("Aim");
    gate1 = &engine.CreateObject("Gate1");
    gate2 = &engine.CreateObject("Gate2");
    other = &engine.CreateObject("Other").AddComponent<Tuning>();
  });
  tuning_->target = aim;
  tuning_->partner = other;
  tuning_->gates = {gate1, gate2};
  // Uses the looked-up field without a check, so it must be given a described name.
  auto read = [&](const char* field) { return type_.FindField(field)->get(*tuning_); };

  EXPECT_EQ(type_.FindField("target")->kind, FieldKind::ObjectRef);
  EXPECT_EQ(type_.FindField("partner")->kind, FieldKind::ComponentRef);
  EXPECT_EQ(type_.FindField("gates")->kind, FieldKind::ObjectArray);
  // Object and component references both come out as a plain Object pointer; std::get throws if
  // the value holds another type.
  EXPECT_EQ(std::get<Object*>(read("target")), aim);
  EXPECT_EQ(std::get<Object*>(read("partner")), other);
  EXPECT_THAT(std::get<std::vector<Object*>>(read("gates")), ElementsAre(gate1, gate2));

  // Inside this call the objects are only marked; they are freed by the time it returns, so the
  // references are checked both before and after.
  engine.RunBetweenFrames([&] {
    engine.Destroy(*aim);
    // The partner is a component, so it goes when the object that owns it is destroyed.
    engine.Destroy(other->Owner());
    engine.Destroy(*gate1);
    EXPECT_EQ(tuning_->target.Get(), aim) << "a marked object stays reachable until it is freed";
    EXPECT_EQ(tuning_->target.GetLive(), nullptr);
  });
  EXPECT_EQ(tuning_->target.Get(), nullptr);
  EXPECT_FALSE(tuning_->partner);
  EXPECT_EQ(std::get<Object*>(read("target")), nullptr);
  EXPECT_EQ(std::get<Object*>(read("partner")), nullptr);
  // The freed gate leaves a null in its place: the array keeps its length and gate2 keeps its
  // index.
  EXPECT_THAT(std::get<std::vector<Object*>>(read("gates")), ElementsAre(nullptr, gate2));
}

TEST_F(Descriptions, ClassWideFieldsAreReadAndSetByName) {
  const engine::StaticFieldDesc* total = type_.FindStaticField("totalLaps");
  ASSERT_NE(total, nullptr);
  // Fields of an object and class-wide fields are looked up separately, so "laps" is not found
  // here.
  EXPECT_EQ(type_.FindStaticField("laps"), nullptr);
  EXPECT_EQ(total->kind, FieldKind::Int);
  total->set(40);
  EXPECT_EQ(Tuning::totalLaps, 40);
  // Adds to the 40 set by name, and the 42 read back shows that the description and the method use
  // the same variable.
  tuning_->AddLaps(2);
  EXPECT_EQ(std::get<int>(total->get()), 42);
}

TEST_F(Descriptions, EveryNewEngineStartsClassWideFieldsAtTheirLaunchValues) {
  Tuning::totalLaps = 40;
  Tuning::grip = 0.1f;
  // Refers to an object of the fixture's engine, so the new engine has to empty the reference
  // without using what it points to.
  Tuning::instance = tuning_;
  // While this test's engine still lives: the new one must not reach into it.
  const Engine next;
  EXPECT_EQ(Tuning::totalLaps, 0);
  EXPECT_FLOAT_EQ(Tuning::grip, 0.8f) << "the described value, not a zero";
  EXPECT_FALSE(Tuning::instance);
}

}  // namespace
