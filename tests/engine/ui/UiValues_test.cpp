// Image fill and scrollbar clamping, and animator flags.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

namespace {

using engine::Animator;
using engine::Engine;
using engine::Image;
using engine::Scrollbar;

// Runs every setter against every value. Each setter makes its own component, writes the value and
// returns what the getter then reports, so the check covers what is stored, not just what was
// passed in.
TEST(UiValues, UnitValuesAreClampedToZeroOne) {
  struct Setter {
    const char* name;
    std::function<float(Engine&, float)> setAndRead;
  };
  const Setter setters[] = {
      {"image fill",
       [](Engine& e, float v) {
         auto& image = e.CreateObject("Bar").AddComponent<Image>();
         image.SetFillAmount(v);
         return image.FillAmount();
       }},
      {"scrollbar value",
       [](Engine& e, float v) {
         auto& bar = e.CreateObject("Scroll").AddComponent<Scrollbar>();
         bar.SetValue(v);
         return bar.Value();
       }},
      {"scrollbar size",
       [](Engine& e, float v) {
         auto& bar = e.CreateObject("Scroll").AddComponent<Scrollbar>();
         bar.SetSize(v);
         return bar.Size();
       }},
  };
  // Infinities must end at the nearer limit like any other value outside the range: +inf reads
  // back as 1, -inf as 0.
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float set;
    float expected;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {inf, 1.0f}, {-inf, 0.0f}};
  for (const Setter& s : setters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << s.name << " set to " << c.set);
      Engine engine;
      EXPECT_FLOAT_EQ(s.setAndRead(engine, c.set), c.expected);
    }
  }
}

TEST(UiValues, AnimatorKeepsNamedFlagsEvenWhileDisabled) {
  Engine engine;
  auto& animator = engine.CreateObject("Door").AddComponent<Animator>();
  // A flag that was never set reads as false.
  EXPECT_FALSE(animator.GetBool("Open"));

  animator.SetBool("Open", true);
  animator.SetBool("Locked", false);
  EXPECT_TRUE(animator.GetBool("Open"));
  EXPECT_FALSE(animator.GetBool("Locked"));

  // Writes made while disabled must be stored. Open changes an existing flag and Shake adds a new
  // one, and both are read only after enabling again, so they also have to survive that switch.
  animator.SetEnabled(false);
  animator.SetBool("Open", false);
  animator.SetBool("Shake", true);
  animator.SetEnabled(true);
  EXPECT_FALSE(animator.GetBool("Open"));
  EXPECT_TRUE(animator.GetBool("Shake"));
}

}  // namespace
