// A scroll view over a three-row list: what the pointer hits as the scrollbar moves, and drags.
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTree.h"

namespace {

using engine::GameObject;
using glm::vec2;

// On a 1280×720 screen the viewport "List" spans x 440..840, y 260..460 and holds 600 px of
// rows: "Row0" centred 50 px below its top, "Row1" 250 px, "Row2" 550 px (each 300×80). A
// button "Below" beside the list sits where Row1 lies at scroll value 0, under the list.
struct ListScene {
  ListScene() {
    engine::InstallRenderState(engine);
    auto& hud = engine.CreateObject("Hud");
    hud.AddComponent<engine::Canvas>();
    Box(hud, "Below", {0.0f, 0.0f}, {640.0f, 210.0f}, {100.0f, 40.0f}).AddComponent<engine::Button>();
    bar = &engine.CreateObject("Bar", &hud).AddComponent<engine::Scrollbar>();
    list = &Box(hud, "List", {0.0f, 0.0f}, {640.0f, 360.0f}, {400.0f, 200.0f});
    auto& view = list->AddComponent<engine::ScrollView>();
    view.scrollbar = bar;
    view.contentHeight = 600.0f;
    for (int row = 0; row < 3; ++row) {
      const float below = row == 2 ? 550.0f : 50.0f + 200.0f * row;
      Box(*list, ("Row" + std::to_string(row)).c_str(), {0.5f, 1.0f}, {0.0f, -below}, {300.0f, 80.0f})
          .AddComponent<engine::Button>();
    }
  }

  GameObject& Box(GameObject& parent, const char* name, vec2 anchor, vec2 at, vec2 size) {
    auto& o = engine.CreateObject(name, &parent);
    o.AddComponent<engine::UiRect>(anchor, at, size);
    o.AddComponent<engine::Image>();
    return o;
  }

  std::string HitAt(vec2 point) const {
    const GameObject* hit = engine::HitTest(engine, engine::PointerScreenSize(engine), point).target;
    return hit ? hit->Name() : "";
  }

  engine::Engine engine;
  engine::Scrollbar* bar = nullptr;
  GameObject* list = nullptr;
};

TEST(ScrollView, ContentOutsideTheViewportIsNotHitWhereverTheValuePutsIt) {
  const struct {
    float value;
    vec2 point;
    const char* hit;
  } cases[] = {
      {0.0f, {640, 410}, "Row0"},   {0.0f, {640, 210}, "Below"},  // Row1 lies there, cut off
      {0.0f, {640, 300}, "List"},                                 // the viewport's own backdrop between rows
      {0.5f, {640, 410}, "Row1"},                                 // moved up by half the 400 px overflow
      {0.5f, {640, 610}, ""},                                     // Row0 above the viewport
      {1.0f, {640, 310}, "Row2"},   {1.0f, {640, 210}, "Below"},
      {0.125f, {640, 261}, "Row1"},  // its part just inside the viewport's bottom edge
      {0.125f, {640, 259}, ""},      // its part just outside
  };
  ListScene scene;
  for (const auto& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value) + " at y " + std::to_string(c.point.y));
    scene.bar->SetValue(c.value);
    EXPECT_EQ(scene.HitAt(c.point), c.hit);
  }
}

TEST(ScrollView, ScreenRectMovesWithTheValueAndTheVisibleRectIsCutToTheViewport) {
  ListScene scene;
  GameObject& row1 = *scene.list->FindChild("Row1");
  const vec2 screen = engine::PointerScreenSize(scene.engine);
  scene.bar->SetValue(0.125f);
  const engine::PixelRect rect = engine::ScreenRectOf(row1, screen), visible = engine::VisibleRectOf(row1, screen);
  EXPECT_FLOAT_EQ(rect.min.y, 220.0f);
  EXPECT_FLOAT_EQ(rect.max.y, 300.0f);
  EXPECT_FLOAT_EQ(visible.min.y, 260.0f);
  EXPECT_FLOAT_EQ(visible.max.y, 300.0f);
  scene.bar->SetValue(0.0f);
  const engine::PixelRect hidden = engine::VisibleRectOf(row1, screen);
  EXPECT_EQ(hidden.min.y, hidden.max.y) << "scrolled out of sight";
}

TEST(ScrollView, DragAcrossTheContentMovesTheValueAndClicksNothing) {
  ListScene scene;
  auto& dispatcher = *engine::PointerDispatcher::Of(scene.engine);
  int clicks = 0;
  dispatcher.AddClickListener([&](engine::Button&, bool) { ++clicks; });
  scene.engine.RunBetweenFrames([&] {
    dispatcher.Press(0, {640, 410});
    dispatcher.Move(0, {640, 510});  // up by a quarter of the overflow
  });
  EXPECT_FLOAT_EQ(scene.bar->Value(), 0.25f);
  scene.engine.RunBetweenFrames([&] {
    dispatcher.Move(0, {640, 100});  // far down: held at the top
    dispatcher.Release(0, {640, 100});
  });
  EXPECT_FLOAT_EQ(scene.bar->Value(), 0.0f);
  EXPECT_EQ(clicks, 0);

  // Dragged down from value 1 by 200 px the list shows its middle, and a tap there lands.
  scene.bar->SetValue(1.0f);
  scene.engine.RunBetweenFrames([&] {
    dispatcher.Press(0, {640, 300});
    dispatcher.Release(0, {640, 100});
  });
  EXPECT_FLOAT_EQ(scene.bar->Value(), 0.5f);
  EXPECT_EQ(scene.HitAt({640, 410}), "Row1");
  scene.engine.RunBetweenFrames([&] {
    dispatcher.Press(0, {640, 410});
    dispatcher.Release(0, {640, 410});
  });
  EXPECT_EQ(clicks, 1);

  // A drag that starts outside the list leaves it alone.
  scene.engine.RunBetweenFrames([&] {
    dispatcher.Press(0, {640, 210});
    dispatcher.Release(0, {640, 500});
  });
  EXPECT_FLOAT_EQ(scene.bar->Value(), 0.5f);
}

}  // namespace
