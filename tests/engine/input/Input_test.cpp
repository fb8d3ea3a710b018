// Keys held, pressed and released per frame, and the keyboard axes.
#include "engine/input/Input.h"

#include <gmock/gmock.h>

namespace {

using engine::Input;

// The three answers for one key in one frame, compared as a unit so that a mismatch shows the
// whole state.
struct KeyState {
  bool held, pressed, released;
  bool operator==(const KeyState&) const = default;
};

// GoogleTest picks this up through argument-dependent lookup and prints named fields when a
// comparison fails, where it would otherwise dump raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyState& s) {
  return out << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << "}";
}

// Reports arrive before BeginFrame and the answers are read after it. Pressed and released record
// what happened since the last frame, while held is the latest report. For a key that was up,
// reports of down then up thus give held false, pressed true and released true.
TEST(Input, KeysAreHeldPressedAndReleasedPerFrame) {
  struct Frame {
    std::vector<bool> reports;  // what the host reported for "W" since the last frame, in order
    KeyState w;
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      {"press, hold, release",
       {{{true}, {true, true, false}},
        {{}, {true, false, false}},
        {{false}, {false, false, true}},
        {{}, {false, false, false}}}},
      {"a tap between two frames still counts as a press",
       {{{true, false}, {false, true, true}}, {{}, {false, false, false}}}},
      {"a held key let go and pressed again between frames",
       {{{true}, {true, true, false}}, {{false, true}, {true, true, true}}}},
      {"a repeated report of a held key is no new press",
       {{{true}, {true, true, false}}, {{true}, {true, false, false}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // Reports go in one by one and in order, since the last one decides whether the key counts
      // as held.
      for (bool down : c.frames[i].reports) input.SetKey("W", down);
      input.BeginFrame(1.0 / 60);
      EXPECT_EQ((KeyState{input.GetKey("W"), input.GetKeyDown("W"), input.GetKeyUp("W")}), c.frames[i].w)
          << "frame " << i + 1;
      EXPECT_FALSE(input.GetKey("S") || input.GetKeyDown("S") || input.GetKeyUp("S")) << "other keys stay untouched";
    }
  }
}

// A click that starts and ends before the frame still shows as both down and up, without being
// held. The next BeginFrame clears the down edge, so one click is never seen twice.
TEST(Input, MouseButtonsFollowTheSameRules) {
  Input input;
  input.SetMouseButton(0, true);
  input.SetMouseButton(0, false);
  input.BeginFrame(1.0 / 60);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  input.BeginFrame(1.0 / 60);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

// Opposite keys cancel: W adds 1 and S takes 1 away, which leaves 0. The two axes are independent,
// so W with A gives 1 and -1.
TEST(Input, RawKeyAxesAreMinusOneZeroOrOne) {
  struct Case {
    std::vector<const char*> held;
    float vertical, horizontal;
  };
  const Case cases[] = {
      {{}, 0, 0},         {{"W"}, 1, 0},       {{"S"}, -1, 0},      {{"D"}, 0, 1},          {{"A"}, 0, -1},
      {{"W", "S"}, 0, 0}, {{"W", "A"}, 1, -1}, {{"UpArrow"}, 1, 0}, {{"LeftArrow"}, 0, -1},
  };
  for (const Case& c : cases) {
    Input input;
    for (const char* key : c.held) input.SetKey(key, true);
    input.BeginFrame(1.0 / 60);
    std::string keys;
    for (const char* key : c.held) keys += std::string(key) + " ";
    EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical) << keys;
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal) << keys;
  }
}

// Starts one frame per sample and reads the eased value after it. The input keeps its state
// between calls, so a later call carries on from where the last one ended.
std::vector<float> AxisOverFrames(Input& input, const char* axis, int frames, double dt) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    input.BeginFrame(dt);
    out.push_back(input.GetAxis(axis));
  }
  return out;
}

// The eased value moves by 3 per second, or 0.3 in a frame of 0.1 s, and stops at the target: 0.3,
// 0.6, 0.9, then 1.0 instead of 1.2. Letting go runs it back at the same rate.
TEST(Input, KeyAxesEaseTowardsTheKeysAndSnapToZeroOnAReversal) {
  using ::testing::ElementsAre;
  using ::testing::FloatNear;
  constexpr float e = 1e-5f;
  Input input;
  input.SetKey("W", true);
  EXPECT_THAT(
      AxisOverFrames(input, "Vertical", 5, 0.1),
      ElementsAre(FloatNear(0.3f, e), FloatNear(0.6f, e), FloatNear(0.9f, e), FloatNear(1.0f, e), FloatNear(1.0f, e)));
  input.SetKey("W", false);
  EXPECT_THAT(AxisOverFrames(input, "Vertical", 2, 0.1), ElementsAre(FloatNear(0.7f, e), FloatNear(0.4f, e)));
  input.SetKey("S", true);
  // The value stood at 0.4 when the opposite key went down. It drops to 0 first and then moves by
  // 0.3, giving -0.3; easing straight on from 0.4 would have given 0.1.
  EXPECT_THAT(AxisOverFrames(input, "Vertical", 2, 0.1), ElementsAre(FloatNear(-0.3f, e), FloatNear(-0.6f, e)));
  EXPECT_EQ(input.GetAxisRaw("Vertical"), -1.0f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "each axis eases on its own";

  input.SetKey("D", true);
  // One second at 3 per second would reach 3, so this shows the clamp within a single frame.
  EXPECT_THAT(AxisOverFrames(input, "Horizontal", 1, 1.0), ElementsAre(FloatNear(1.0f, e)))
      << "a long frame stops at 1";
}

}  // namespace
