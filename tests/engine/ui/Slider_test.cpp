// Slider values: clamping and rounding, quiet code writes, and user changes that notify when shown.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Canvas;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Slider;

// Reads the slider's value when told it changed, as a settings screen does.
class VolumeProbe : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "UiVolumeProbe";
  static void Describe(engine::TypeBuilder<VolumeProbe>& b) { b.Operation("Changed", &VolumeProbe::Changed); }

  Ref<Slider> slider;
  std::vector<float> seen;

  void Changed() { seen.push_back(slider->Value()); }
};

// Settings (Canvas) / Volume (Slider over 0..10), bound to a probe on the same canvas.
struct SliderScene {
  SliderScene()
      : settings(engine.CreateObject("Settings")),
        volume(engine.CreateObject("Volume", &settings)),
        canvas(settings.AddComponent<Canvas>()),
        slider(volume.AddComponent<Slider>()),
        probe(settings.AddComponent<VolumeProbe>()) {
    slider.SetRange(0.0f, 10.0f);
    probe.slider = &slider;
    slider.BindValueChanged(probe, &VolumeProbe::Changed);
  }

  Engine engine;
  GameObject& settings;
  GameObject& volume;
  Canvas& canvas;
  Slider& slider;
  VolumeProbe& probe;
};

TEST(Slider, ValuesAreHeldInRangeAndRoundedWhenWhole) {
  struct Case {
    const char* name;
    bool whole;
    float set;
    float expected;
  };
  const Case cases[] = {
      {"inside", false, 2.5f, 2.5f},      {"below min", false, -3.0f, 0.0f},    {"above max", false, 11.0f, 10.0f},
      {"whole rounds", true, 2.6f, 3.0f}, {"whole clamps", true, 12.4f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliderScene code, user;
    code.slider.SetWholeNumbers(c.whole);
    user.slider.SetWholeNumbers(c.whole);
    code.slider.SetValue(c.set);
    user.slider.SetValueFromUser(c.set);
    EXPECT_FLOAT_EQ(code.slider.Value(), c.expected);
    EXPECT_FLOAT_EQ(user.slider.Value(), c.expected);
  }
}

TEST(Slider, ChangingTheRangeOrRoundingMovesTheValueQuietly) {
  SliderScene s;
  s.slider.SetValue(8.4f);

  s.slider.SetRange(0.0f, 5.0f);
  EXPECT_FLOAT_EQ(s.slider.Value(), 5.0f);
  s.slider.SetRange(6.0f, 9.0f);
  EXPECT_FLOAT_EQ(s.slider.Value(), 6.0f);
  s.slider.SetValue(7.6f);
  s.slider.SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(s.slider.Value(), 8.0f);
  EXPECT_TRUE(s.probe.seen.empty());
}

TEST(Slider, CodeWritesNeverNotify) {
  SliderScene s;
  s.slider.SetValue(4.0f);
  EXPECT_FLOAT_EQ(s.slider.Value(), 4.0f);
  EXPECT_TRUE(s.probe.seen.empty());
}

TEST(Slider, UserChangeNotifiesOnlyWhenTheStoredValueChanges) {
  SliderScene s;
  EXPECT_TRUE(s.slider.SetValueFromUser(4.0f));
  EXPECT_FALSE(s.slider.SetValueFromUser(4.0f));
  EXPECT_TRUE(s.slider.SetValueFromUser(25.0f));
  // Dragging further past the end clamps to the value already held: no change, no call.
  EXPECT_FALSE(s.slider.SetValueFromUser(30.0f));
  EXPECT_EQ(s.probe.seen, (std::vector<float>{4.0f, 10.0f}));
}

TEST(Slider, HiddenOrGreyedOutSliderIgnoresTheUser) {
  struct Case {
    const char* name;
    std::function<void(SliderScene&)> hide;
  };
  const Case cases[] = {
      {"not interactable", [](SliderScene& s) { s.slider.interactable = false; }},
      {"its object switched off", [](SliderScene& s) { s.volume.SetActive(false); }},
      {"its canvas disabled", [](SliderScene& s) { s.canvas.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliderScene s;
    s.slider.SetValue(3.0f);
    c.hide(s);
    EXPECT_FALSE(s.slider.SetValueFromUser(6.0f));
    EXPECT_FLOAT_EQ(s.slider.Value(), 3.0f);
    EXPECT_TRUE(s.probe.seen.empty());
    // Code still sets a hidden slider, so a screen can be filled in before it opens.
    s.slider.SetValue(5.0f);
    EXPECT_FLOAT_EQ(s.slider.Value(), 5.0f);
  }
}

}  // namespace
