// Layout on screen and pointer hits over a small two-canvas menu.
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::Engine;
using engine::GameObject;
using engine::Image;
using engine::PixelRect;
using engine::Text;
using engine::UiRect;
using glm::vec2;

// Equal to the canvas's default reference size, so a canvas left at its defaults has scale 1 here
// and UiRect offsets and sizes read directly as screen pixels.
constexpr vec2 kScreen{1280.0f, 720.0f};

// Edges come out of float anchor and scale arithmetic, hence the tolerance of a thousandth of a
// pixel. Each edge is checked on its own, so a failure names the one that moved.
void ExpectRect(const PixelRect& actual, const PixelRect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

// The match blends the width and height ratios as powers, not as an average: 2560x720 against
// 1280x720 gives ratios 2 and 1, and a match of 0.5 expects the square root of 2, not 1.5. With
// expand the smaller ratio wins: 2400x1080 gives 1.875 and 1.5, so 1.5.
TEST(UiLayout, CanvasScalesWithTheScreenByItsMatch) {
  const struct {
    vec2 screen;
    float match;
    bool expand;
    float expected;
  } cases[] = {
      {{1280, 720}, 0.5f, false, 1.0f},
      {{2560, 1440}, 0.5f, false, 2.0f},
      {{2560, 720}, 0.0f, false, 2.0f},
      {{2560, 720}, 1.0f, false, 1.0f},
      {{2560, 720}, 0.5f, false, 1.41421356f},
      // Expanding fits the whole reference canvas: the tighter axis decides, whatever the match.
      {{2400, 1080}, 0.0f, true, 1.5f},
      {{1024, 768}, 1.0f, true, 0.8f},
      {{1280, 720}, 0.5f, true, 1.0f},
  };
  Engine engine;
  auto& canvas = engine.CreateObject("Hud").AddComponent<Canvas>();
  // One canvas serves all the rows, so both match and expand are written each time; a row that
  // skipped one would inherit it from the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match << " expand "
                                    << c.expand);
    canvas.matchWidthOrHeight = c.match;
    canvas.expand = c.expand;
    EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.expected, 1e-5f);
  }
}

TEST(UiLayout, ScreenRectFollowsAnchorsPivotAndScale) {
  struct Case {
    const char* name;
    vec2 screen;
    // Builds the element under the canvas object and returns it.
    std::function<GameObject&(Engine&, GameObject&)> build;
    PixelRect expected;
  };
  const Case cases[] = {
      {"centred box",
       kScreen,
       [](Engine& e, GameObject& hud) -> GameObject& {
         auto& o = e.CreateObject("Box", &hud);
         // The anchor is the screen centre (640, 360), lifted by 40 to (640, 400). The default
         // pivot is the box's own centre, so it reaches 100 px to each side and 50 px up and down.
         o.AddComponent<UiRect>(vec2(0.5f), vec2(0.0f, 40.0f), vec2(200.0f, 100.0f));
         return o;
       },
       {{540, 350}, {740, 450}}},
      {"corner box at twice the reference",
       {2560, 1440},
       [](Engine& e, GameObject& hud) -> GameObject& {
         auto& o = e.CreateObject("Box", &hud);
         // At scale 2 both offset and size double: the low corner, where the pivot sits, lands on
         // (20, 40), and 200x100 px from there ends at (220, 140).
         o.AddComponent<UiRect>(vec2(0.0f), vec2(10.0f, 20.0f), vec2(100.0f, 50.0f), vec2(0.0f));
         return o;
       },
       {{20, 40}, {220, 140}}},
      {"stretched with a 20 px margin",
       kScreen,
       [](Engine& e, GameObject& hud) -> GameObject& {
         auto& o = e.CreateObject("Frame", &hud);
         // A fresh UiRect stretches over its parent, and size is added to that span: 1280 - 40 =
         // 1240 px wide around the centre leaves 20 px on each side.
         o.AddComponent<UiRect>().size = vec2(-40.0f);
         return o;
       },
       {{20, 20}, {1260, 700}}},
      {"top-right corner of a top-half panel, through a plain object",
       kScreen,
       [](Engine& e, GameObject& hud) -> GameObject& {
         auto& top = e.CreateObject("Top", &hud);
         auto& half = top.AddComponent<UiRect>();
         // Only the lower anchor moves; the upper one keeps its default at the top, so the panel
         // covers y 360 to 720.
         half.anchorMin = {0.0f, 0.5f};
         // Having no UiRect, the group hands its parent's rect down unchanged. Close therefore
         // hangs by its own top-right corner from the panel's, starting at 1280 - 100 = 1180 and
         // 720 - 100 = 620.
         auto& plain = e.CreateObject("Group", &top);
         auto& o = e.CreateObject("Close", &plain);
         o.AddComponent<UiRect>(vec2(1.0f), vec2(0.0f), vec2(100.0f), vec2(1.0f));
         return o;
       },
       {{1180, 620}, {1280, 720}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // The canvas is the screen whatever its own rect or the objects above it say.
    auto& scene = engine.CreateObject("Scene");
    scene.AddComponent<UiRect>(vec2(0.0f), vec2(0.0f), vec2(10.0f));
    auto& hud = engine.CreateObject("Hud", &scene);
    hud.AddComponent<Canvas>();
    // If this rect took part in the layout, the stretched frame would come out 10 - 40 = -30 px
    // wide.
    hud.AddComponent<UiRect>(vec2(0.0f), vec2(0.0f), vec2(10.0f));
    ExpectRect(ScreenRectOf(c.build(engine, hud), c.screen), c.expected);
  }
}

// A Popup canvas (sort 10, made first) over a Menu canvas (sort 0), on a 1280x720 screen at scale 1:
//   Menu/Play    Button+Image (540,310)-(740,410); Icon image at its left (540,340)-(580,380); a Label over it
//   Menu/Quit    Button (690,310)-(890,410), a later sibling overlapping Play
//   Menu/Locked  Button, not interactable (140,310)-(340,410)
//   Menu/Back    Button (540,0)-(740,80), under the popup's strip
//   Popup/Strip  Image (0,0)-(1280,100); Popup/Strip/Ok Button (590,25)-(690,75)
//   Stray        Button filling the screen under no canvas
struct HitScene {
  HitScene() {
    // Made before the menu so that creation order and sort order disagree; a hit on the popup then
    // shows that sortOrder decides.
    GameObject& popup = engine.CreateObject("Popup");
    popup.AddComponent<Canvas>().sortOrder = 10;
    GameObject& menu = engine.CreateObject("Menu");
    menu.AddComponent<Canvas>();

    GameObject& play = Box("Play", &menu, {0, 0}, {200, 100});
    play.AddComponent<Image>();
    play.AddComponent<Button>();
    // Has an Image but no Button, so a click on it has to climb to Play.
    Box("Icon", &play, {0, 0}, {40, 40}, {0.0f, 0.5f}, {0.0f, 0.5f}).AddComponent<Image>();
    // With no UiRect the label spans all of Play, which makes any point on the button a test of
    // whether text blocks the pointer.
    engine.CreateObject("Label", &play).AddComponent<Text>().text = "Play";
    // Shares x 690 to 740 with Play. It must be created after Play, because later siblings lie on
    // top.
    Box("Quit", &menu, {150, 0}, {200, 100}).AddComponent<Button>();
    Box("Locked", &menu, {-400, 0}, {200, 100}).AddComponent<Button>().interactable = false;
    Box("Back", &menu, {0, 0}, {200, 80}, {0.5f, 0.0f}, {0.5f, 0.0f}).AddComponent<Button>();

    GameObject& strip = engine.CreateObject("Strip", &popup);
    auto& stripRect = strip.AddComponent<UiRect>();
    // With both vertical anchors at 0 the strip has no height of its own; size.y supplies the 100
    // px and the pivot at the bottom makes it grow upwards. Horizontally it still stretches across
    // the screen.
    stripRect.anchorMax = {1.0f, 0.0f};
    stripRect.pivot = {0.5f, 0.0f};
    stripRect.size = {0.0f, 100.0f};
    strip.AddComponent<Image>();
    Box("Ok", &strip, {0, 0}, {100, 50}).AddComponent<Button>();

    // If buttons without a canvas were counted, the cases that expect no target would name this
    // one instead.
    engine.CreateObject("Stray").AddComponent<Button>();
  }

  // With the default anchor and pivot, position is the offset between the box's centre and its
  // parent's centre.
  GameObject& Box(std::string name, GameObject* parent, vec2 position, vec2 size, vec2 anchor = vec2(0.5f),
                  vec2 pivot = vec2(0.5f)) {
    GameObject& o = engine.CreateObject(std::move(name), parent);
    o.AddComponent<UiRect>(anchor, position, size, pivot);
    return o;
  }
  // The result is dereferenced at once, so the path must name an object in the scene.
  GameObject& At(const char* path) { return *engine.FindByPath(path); }

  Engine engine;
};

// Turns a miss into a plain string, so hits and misses fit the same table column.
std::string PathOr(const GameObject* o, const char* none) { return o ? o->Path() : none; }

TEST(UiHitTest, FindsTheTopmostShownTargetAndTheButtonItClicks) {
  // Target and button are separate expectations because a click can land on something and still
  // press nothing, as on the locked button or the popup's strip.
  struct Case {
    const char* name;
    std::function<void(HitScene&)> change;  // null: the scene as built
    vec2 point;
    const char* target;
    const char* button;
  };
  // The points are picked for overlaps: (720, 360) lies in both Play and Quit, and (560, 50) in
  // both Strip and Back but left of Ok, which starts at 590. (890, 360) sits exactly on Quit's
  // right edge, which counts as outside.
  const Case cases[] = {
      {"a label lets the pointer through to its button", nullptr, {650, 360}, "Menu/Play", "Menu/Play"},
      {"an icon passes the click to its button", nullptr, {560, 360}, "Menu/Play/Icon", "Menu/Play"},
      {"a later sibling lies on top", nullptr, {720, 360}, "Menu/Quit", "Menu/Quit"},
      {"a greyed-out button swallows the click", nullptr, {300, 360}, "Menu/Locked", "none"},
      {"a higher canvas made earlier still lies on top", nullptr, {560, 50}, "Popup/Strip", "none"},
      {"a button inside the popup", nullptr, {600, 50}, "Popup/Strip/Ok", "Popup/Strip/Ok"},
      {"nothing under the point, stray button ignored", nullptr, {100, 600}, "none", "none"},
      {"max edges lie outside", nullptr, {890, 360}, "none", "none"},
      {"a switched-off sibling is not hit",
       [](HitScene& s) { s.At("Menu/Quit").SetActive(false); },
       {720, 360},
       "Menu/Play",
       "Menu/Play"},
      {"a disabled canvas inside a tree hides its part",
       [](HitScene& s) { s.At("Menu/Quit").AddComponent<Canvas>().SetEnabled(false); },
       {720, 360},
       "Menu/Play",
       "Menu/Play"},
      {"a disabled canvas is not hit",
       [](HitScene& s) { s.At("Popup").GetComponent<Canvas>()->SetEnabled(false); },
       {560, 50},
       "Menu/Back",
       "Menu/Back"},
      {"a switched-off canvas is not hit",
       [](HitScene& s) { s.At("Popup").SetActive(false); },
       {560, 50},
       "Menu/Back",
       "Menu/Back"},
      {"raising the sort order brings a canvas up",
       [](HitScene& s) { s.At("Menu").GetComponent<Canvas>()->sortOrder = 20; },
       {560, 50},
       "Menu/Back",
       "Menu/Back"},
      {"a greyed-out button under an icon",
       [](HitScene& s) { s.At("Menu/Play").GetComponent<Button>()->interactable = false; },
       {560, 360},
       "Menu/Play/Icon",
       "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, since a change leaves objects switched off or reordered.
    HitScene s;
    if (c.change) c.change(s);
    const engine::PointerHit hit = HitTest(s.engine, kScreen, c.point);
    EXPECT_EQ(PathOr(hit.target, "none"), c.target);
    EXPECT_EQ(PathOr(hit.button ? &hit.button->Owner() : nullptr, "none"), c.button);
  }
}

}  // namespace
